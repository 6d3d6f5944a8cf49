// The user record and the password generator.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <deque>

#include "control/crud_error.h"
#include "model/dashbord/dashbord_model.h"
#include "model/function/random_password.h"

namespace {

// A valid row with all 21 members set, including the password, the code and the token. Tests
// change single members of it, so a rejection can be traced to the changed one.
QJsonObject fullRow() {
  return QJsonObject{{"users_id", 12},
                     {"users_name", "Rana Haddad"},
                     {"users_birth", "1994-3-12"},
                     {"users_hiring", "2021-9-1"},
                     {"users_position", "Medical Rep."},
                     {"users_zone", "البصرة, النجف"},
                     {"users_adress", "البصرة"},
                     {"users_phone", "07700000001"},
                     {"users_email", "rep@kestalon.demo"},
                     {"users_password", "Secret-Pass-1"},
                     {"users_image", "rep.jpg"},
                     {"users_otp", 48213},
                     {"users_otp_approve", 1},
                     {"users_info", 1},
                     {"users_approved", 0},
                     {"users_rule", 0},
                     {"users_creation", "2024-01-07 09:30:00"},
                     {"users_enter", "2026-02-03T08:15:00"},
                     {"users_version", "1.4.0"},
                     {"users_company", "DemoPharma"},
                     {"users_token", "push-token-xyz"}};
}

// Of the 21 members of the row, 18 come back; users_password, users_otp and users_token are
// dropped.
TEST(DashbordModelTest, MapKeepsTheRowsKeysInOrderWithoutTheSecrets) {
  const DashbordModel user = DashbordModel::fromJson(fullRow());
  QStringList keys;
  QJsonObject values;
  // The order is collected in a separate list because QJsonObject sorts its keys and would hide a
  // wrong order.
  for (const auto& [key, value] : user.toJson()) {
    keys << key;
    values.insert(key, value);
  }
  EXPECT_EQ(keys,
            QStringList({"users_id", "users_name", "users_birth", "users_hiring", "users_position",
                         "users_zone", "users_adress", "users_phone", "users_email", "users_image",
                         "users_otp_approve", "users_info", "users_approved", "users_rule",
                         "users_creation", "users_enter", "users_version", "users_company"}));
  EXPECT_EQ(values["users_creation"], "2024-01-07T09:30:00.000");
  EXPECT_EQ(values["users_enter"], "2026-02-03T08:15:00.000");
  EXPECT_EQ(values["users_id"], 12);
  EXPECT_EQ(values["users_zone"], "البصرة, النجف");
  // Searching the serialized text finds a secret under whichever key it might have been copied to,
  // not just under its own.
  const QByteArray map = QJsonDocument(values).toJson();
  for (const char* secret : {"Secret-Pass-1", "48213", "push-token-xyz"}) {
    EXPECT_FALSE(map.contains(secret)) << secret;
  }
  EXPECT_EQ(user.idText(), "12");
  EXPECT_EQ(user.approvedText(), "0");
}

// A null member and a missing one are treated alike: the field is empty, its text form is "null",
// and toJson() yields a null value for it.
TEST(DashbordModelTest, AbsentAndNullMembersStayAbsent) {
  const DashbordModel user =
      DashbordModel::fromJson(QJsonObject{{"users_id", 3}, {"users_name", QJsonValue::Null}});
  EXPECT_FALSE(user.usersName);
  EXPECT_FALSE(user.usersApproved);
  EXPECT_EQ(user.approvedText(), "null");
  for (const auto& [key, value] : user.toJson()) {
    EXPECT_TRUE(key == "users_id" || value.isNull()) << key.toStdString();
  }
  EXPECT_EQ(DashbordModel::fromJson({}).idText(), "null");
}

// Nothing is converted: the text "12" is no id, 1.5 is no whole number, true is no rule, and a
// date-time must be text that parses. One bad member rejects the whole row.
TEST(DashbordModelTest, MembersOfAnotherTypeRejectTheRow) {
  struct Case {
    const char* key;
    QJsonValue value;
  };
  const Case cases[] = {
      {"users_id", "12"},   {"users_approved", 1.5},         {"users_name", 7},
      {"users_rule", true}, {"users_creation", "yesterday"}, {"users_enter", 20260203}};
  for (const Case& each : cases) {
    // A fresh row for each case keeps exactly one member wrong at a time.
    QJsonObject row = fullRow();
    row.insert(each.key, each.value);
    EXPECT_THROW(DashbordModel::fromJson(row), RequestError) << each.key;
  }
  // The secrets are never read, whatever they hold.
  QJsonObject row = fullRow();
  // Both values have the wrong type for their member, so reading either with the strictness shown
  // above would throw.
  row.insert("users_otp", "not a number");
  row.insert("users_password", QJsonArray{1});
  EXPECT_NO_THROW(DashbordModel::fromJson(row));
}

// A text without a zone stays without one, while an offset is converted to UTC: 09:30 at +03:00
// becomes 06:30Z. Impossible values such as 30 February or hour 24 are refused, not rolled over to
// the next day.
TEST(DashbordModelTest, DateTimesInTheBackendsForms) {
  struct Case {
    const char* text;
    const char* iso;  // "" when the text is not a date-time
  };
  const Case cases[] = {
      {"2024-01-07 09:30:00", "2024-01-07T09:30:00.000"},
      {"2024-01-07T09:30:00", "2024-01-07T09:30:00.000"},
      {"2024-01-07 09:30:00.250", "2024-01-07T09:30:00.250"},
      {"2024-01-07T09:30:00Z", "2024-01-07T09:30:00.000Z"},
      {"2024-01-07T09:30:00+03:00", "2024-01-07T06:30:00.000Z"},
      {"2024-02-30 09:30:00", ""},
      {"2024-01-07 24:30:00", ""},
      {"", ""},
  };
  for (const Case& each : cases) {
    const auto moment = parseDateTime(each.text);
    // A null QString equals an empty one, so a refused text matches the "" in its case.
    EXPECT_EQ(moment ? moment->toIsoText() : QString(), QString(each.iso)) << each.text;
  }
}

// 248 is 4 × 62, the largest multiple of the alphabet's size that fits in a byte. Taking 248 to
// 255 by modulo as well would make the first eight characters likelier than the rest.
TEST(RandomPasswordTest, BytesFrom248AreDrawnAgainTheRestPickByModulo) {
  std::deque<quint8> bytes{248, 249, 250, 251, 252, 253, 254, 255, 0,  61,
                           62,  123, 247, 255, 25,  26,  35,  52,  36, 200};
  int drawn = 0;
  const QString password = generateRandomPassword([&] {
    ++drawn;
    const quint8 next = bytes.front();
    bytes.pop_front();
    return next;
  });
  // 0 a, 61 9, 62 a, 123 9, 247 9, (255 again), 25 z, 26 A, 35 J.
  EXPECT_EQ(password, "a9a99zAJ");
  // Eight refused bytes, five characters, one more refusal and three characters make 17 draws; the
  // last three bytes stay in the queue, so drawing stops at the eighth character.
  EXPECT_EQ(drawn, 17);
}

// A constant source fills all eight places with the same character, for instance byte 63 gives
// "bbbbbbbb". The loop must end at 247: from 248 on a constant source would be refused forever and
// the call would not return.
TEST(RandomPasswordTest, EveryByteBelow248PicksItsCharacter) {
  const QString& alphabet = passwordAlphabet();
  ASSERT_EQ(alphabet.size(), 62);
  EXPECT_TRUE(alphabet.startsWith("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123"));
  for (int byte = 0; byte < 248; ++byte) {
    const QString password = generateRandomPassword([byte] { return quint8(byte); });
    EXPECT_EQ(password, QString(8, alphabet.at(byte % 62))) << byte;
  }
}

TEST(RandomPasswordTest, SystemPasswordsAreIndependentOverTheAlphabet) {
  QSet<QString> seen;
  QSet<QChar> characters;
  for (int i = 0; i < 200; ++i) {
    const QString password = generateRandomPassword();
    ASSERT_EQ(password.size(), 8);
    for (const QChar c : password) {
      ASSERT_TRUE(passwordAlphabet().contains(c)) << password.toStdString();
      characters.insert(c);
    }
    seen.insert(password);
  }
  // With 62^8 possible passwords, a repeat among 200 is practically impossible unless the random
  // source is broken.
  EXPECT_EQ(seen.size(), 200);
  EXPECT_GT(characters.size(), 55);  // 1,600 draws leave hardly any of the 62 out
}

}  // namespace
