// The rules both personal-information forms share: the Arabic triple name,
// the photo check, and the user rows without their secrets.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "control/auth/update_info_con.h"
#include "control/json_reading.h"
#include "model/auth/user_rules.h"
#include "model/function/personal_image.h"
#include "model/users/user_record.h"
#include "model/users/user_row.h"
#include "profile_fixture.h"

namespace {

// Checks the rules behind the personal-information forms without opening a form page. The name and
// photo rules run through tables in which an empty text stands for "accepted". The PhotoPick tests
// then drive the form's controller with prepared file picker answers and check that a refused,
// cancelled or unreadable choice leaves an earlier one in place. The last tests turn JSON rows
// into maps and records, which drop secrets, skip values that are no rows and keep null apart from
// missing, and then into display texts and photo addresses.
TEST(TripleName, RuleTable) {
  struct Case {
    const char* value;
    const char* message;  // "" when valid
  };
  // The shortest accepted name here has 3 + 1 + 4 = 8 characters, while the second has 3 + 1 + 3 =
  // 7 and is refused. "Ali" is short as well but gets the Arabic message, so the script is judged
  // before the length.
  const Case cases[] = {
      {"علي حسين", ""},  // 8 characters with the space
      {"علي حسن", "Please enter triple name"},
      {"Rana Haddad Salem", "Please enter a valid Arabic name"},
      {"Ali", "Please enter a valid Arabic name"},
      {"علي حسين 2", "Please enter a valid Arabic name"},
      {"", "This is required"},
      {"محمدعليحسين", ""},  // characters are counted, not words
  };
  for (const Case& c : cases) {
    const auto message = validArabicTripleName(QString::fromUtf8(c.value));
    EXPECT_EQ(message.value_or(QString()), QString::fromUtf8(c.message)) << c.value;
  }
}

TEST(PersonalImage, CheckTable) {
  struct Case {
    const char* name;
    qint64 size;
    const char* refusal;  // "" when accepted
  };
  // The limit is inclusive: 2 * 1024 * 1024 = 2097152 bytes pass and one more is refused. The
  // extension is what follows the last full stop, in either case, so "archive.jpg.zip" counts as
  // zip.
  const Case cases[] = {
      {"a.jpg", 2097152, ""},
      {"a.jpg", 2097153, "Image Size Exceeded"},
      {"x.JPG", 10, ""},
      {"jpg", 10, ""},  // no full stop: the whole name is the extension
      {"p.png", 10, ""},
      {"p.jpeg", 10, ""},
      {"c.gif", 10, "Invalid Image Extension"},
      {"c.gif", 3000000, "Invalid Image Extension"},  // the extension is checked first
      {"photo.", 10, "Invalid Image Extension"},
      {"archive.jpg.zip", 10, "Invalid Image Extension"},
  };
  for (const Case& c : cases) {
    // Name and size are enough for the check; the other two members stay empty.
    const auto refusal = checkPersonalImage({QString::fromUtf8(c.name), c.size, {}, nullptr});
    EXPECT_EQ(refusal ? refusal->title : QString(), QString::fromUtf8(c.refusal))
        << c.name << " " << c.size;
  }
  const auto big = checkPersonalImage({"a.png", 2097153, {}, nullptr});
  ASSERT_TRUE(big);
  EXPECT_EQ(big->desc, "The size of the image should be less than 2 MB.");
  const auto gif = checkPersonalImage({"a.gif", 1, {}, nullptr});
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->desc, "The image should have a .jpg or .png extension.");
}

// Runs the controller by itself, with no form page. The home route is started so that refusal
// dialogs have a navigator to appear in, and onInit is called by hand.
class PhotoPick : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    navigator_->startWith("/home");
    con_ = std::make_shared<UpdateInfoCon>();
    con_->onInit();
  }

  // Picks the next answer through the form's photo action.
  void pick() { awaitTask(con_->uploadFuc()); }

  std::shared_ptr<UpdateInfoCon> con_;
};

TEST_F(PhotoPick, ARefusedFileAfterAValidOneKeepsTheValidOne) {
  FilePicker::answerNext(file("a.jpg", 2097152));
  pick();
  ASSERT_TRUE(con_->image);
  EXPECT_EQ(con_->image->name, "a.jpg");
  EXPECT_EQ(con_->image->size, 2097152);
  ASSERT_TRUE(con_->image->readStream);
  EXPECT_TRUE(con_->image->readStream->isOpen());
  // The stream is handed over open and still at its start, so whoever sends the photo later can
  // read it from the first byte.
  EXPECT_EQ(con_->image->readStream->pos(), 0) << "the photo was read at the pick";

  struct Refused {
    QString path;
    const char* title;
  };
  // Each file breaks one rule: the gif has the default 1024 bytes, and the two large ones have an
  // accepted extension.
  const Refused refused[] = {{file("b.gif"), "Invalid Image Extension"},
                             {file("big.png", 3 * 1024 * 1024), "Image Size Exceeded"},
                             {file("one-more.jpg", 2097153), "Image Size Exceeded"}};
  for (const Refused& r : refused) {
    FilePicker::answerNext(r.path);
    pick();
    EXPECT_TRUE(waitForDialog(QString::fromLatin1(r.title))) << r.title;
    EXPECT_EQ(con_->image->name, "a.jpg") << r.title;
    // Removes the dialog before the next pick. The last two files share a title, so a dialog left
    // open would satisfy the second wait by itself.
    navigator_->replaceAll("/home");
  }

  FilePicker::cancelNext();
  pick();
  EXPECT_EQ(con_->image->name, "a.jpg");
  // Gives a late dialog time to appear before its absence is checked.
  runFor(50);
  EXPECT_FALSE(navigator_->isDialogOnTop()) << "a cancel shows nothing";
}

TEST_F(PhotoPick, ACancelBeforeAnyChoiceLeavesNone) {
  FilePicker::cancelNext();
  pick();
  EXPECT_FALSE(con_->image);
  // The cancel was used up by this pick and is not left for a later one.
  EXPECT_EQ(FilePicker::pendingAnswers(), 0);
}

TEST_F(PhotoPick, AFileThatIsGoneShowsItsSnackbarAndKeepsTheChoice) {
  FilePicker::answerNext(file("a.png"));
  pick();
  // filePath() only composes the path, so no file exists there.
  FilePicker::answerNext(dir_.filePath("missing.png"));
  pick();
  EXPECT_TRUE(runUntil([] { return !snackMessage().isEmpty(); }));
  EXPECT_TRUE(snackMessage().contains("missing.png"));
  EXPECT_EQ(con_->image->name, "a.png");
}

TEST(UserRow, SecretsAreDroppedAndOtherMembersKept) {
  const QJsonObject row{
      {"users_id", 7},         {"users_name", "زينب"},     {"users_password", "S3cret-pass"},
      {"users_otp", "493021"}, {"users_token", "tok-abc"}, {"users_extra", "kept"}};
  const QVariantMap map = userRowFromJson(row);
  // QVariantMap sorts its keys, hence the alphabetical order whatever the order in the row.
  EXPECT_EQ(map.keys(), (QStringList{"users_extra", "users_id", "users_name"}));
  EXPECT_EQ(map.value("users_extra").toString(), "kept");
  const QList<QVariantMap> rows = userRowsFromJson(QJsonArray{row, 3, row});
  EXPECT_EQ(rows.size(), 2) << "values that are no rows are skipped";
}

TEST(UserRow, AParsedRowDropsTheSecretsEvenWrittenTwice) {
  // Raw text is needed here, because a QJsonObject cannot hold the same key twice.
  const ParsedJson parsed(QByteArray(R"({"users_password":"a","users_id":7,"users_token":"t",)"
                                     R"("users_password":"b","users_otp":null,"users_id":8})"));
  const QVariantMap map = userRowFromJson(parsed.root().toObject());
  EXPECT_EQ(map.keys(), QStringList{"users_id"});
  EXPECT_EQ(map.value("users_id"), QVariant(qlonglong{8})) << "the later value";
}

TEST(UserRecord, ReadsItsMembersAsReceivedAndSkipsValuesThatAreNoRows) {
  // A short list, and one long enough to be read on several threads.
  for (const int count : {4, 5000}) {
    SCOPED_TRACE(count);
    QByteArray body = "[";
    QList<int> objects;
    for (int i = 0; i < count; ++i) {
      body += i > 0 ? "," : "";
      // Every third value is no row: 1 gives "7", 4 gives "null". With a count of 4 the rows are
      // 0, 2 and 3, so three records are expected.
      if (i % 3 == 1) {
        body += i % 2 ? "7" : "null";
        continue;
      }
      objects << i;
      body += QString(R"({"users_id":%1,"users_name":"U%1","users_phone":null,)"
                      R"("users_password":"pw","users_image":"p%1.png"})")
                  .arg(i)
                  .toUtf8();
    }
    body += "]";
    const ParsedJson parsed(body);
    const QList<UserRecord> records = userRecordsFromJson(parsed.root().toArray());
    ASSERT_EQ(records.size(), objects.size());
    for (qsizetype at = 0; at < records.size(); ++at) {
      const UserRecord& record = records.at(at);
      // Maps a record's position back to its number in the source: position 1 is row 2, because 1
      // was skipped. This also proves that the order is kept.
      const int i = objects.at(at);
      ASSERT_EQ(record.id, QVariant(qlonglong{i}));
      ASSERT_EQ(record.name, QVariant(QString("U%1").arg(i)));
      ASSERT_EQ(record.image, QVariant(QString("p%1.png").arg(i)));
      // A received null is a valid QVariant holding null, whereas a missing member is an invalid
      // one.
      ASSERT_TRUE(record.phone.isValid() && record.phone.isNull()) << "null as received";
      ASSERT_FALSE(record.birth.isValid()) << "missing";
    }
    // A row kept as a map (a colleague's route arguments) gives the same record.
    const QJsonObject first = QJsonDocument::fromJson(body).array().first().toObject();
    EXPECT_EQ(userRecordOf(first.toVariantMap()), records.first());
  }
}

TEST(UserRow, MissingValuesReadNoInfo) {
  const QVariantMap row = userRowFromJson(QJsonObject{
      {"users_phone", QJsonValue::Null}, {"users_zone", ""}, {"users_id", 15}, {"a", " "}});
  // Null, empty, missing and blank values all read the same, while a number is shown as text.
  EXPECT_EQ(userInfoText(row, "users_phone"), "No info");
  EXPECT_EQ(userInfoText(row, "users_zone"), "No info");
  EXPECT_EQ(userInfoText(row, "users_birth"), "No info");
  EXPECT_EQ(userInfoText(row, "a"), "No info");
  EXPECT_EQ(userInfoText(row, "users_id"), "15");
}

TEST(UserRow, ThePhotoNameIsOnePathSegment) {
  const QString base = DeploymentSettings::instance().apiBase();
  EXPECT_EQ(userPhotoUrl({{"users_image", "user15_a.png"}}),
            base + "/API/upload/image/user15_a.png");
  // The slash, question mark and equals sign are percent-encoded, so the name cannot add a path
  // level or start a query. Full stops stay as they are.
  EXPECT_EQ(userPhotoUrl({{"users_image", "../x?y=1"}}), base + "/API/upload/image/..%2Fx%3Fy%3D1");
  EXPECT_EQ(userPhotoUrl({}), base + "/API/upload/image/");
}

}  // namespace
