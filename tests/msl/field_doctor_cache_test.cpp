// The doctor cache of the field-report form: the stored bytes of a cached
// doctor, the downloads of a zone into "DrNameBox" with the preference
// `previousZone`, and the suggestions over the box.
#include <QJsonDocument>
#include <QLineEdit>
#include <QStackedWidget>

#include "box_files.h"
#include "case_name.h"
#include "control/msl/field_report_doctors.h"
#include "control/msl/field_report_form_con.h"
#include "field_report_fixture.h"
#include "unopenable_box.h"
#include "vesko/binary_reader.h"
#include "vesko/binary_writer.h"
#include "view/msl/field_doctor_field.h"
#include "view/msl/field_report_form_view.h"
#include "widgets/type_ahead_field.h"

namespace {

// Hand-built records: the tag of type 2, the count, then index and value pairs.
struct FieldDoctorBytesCase {
  const char* what;
  // Puts the record's bytes into the writer. Some cases use the record's own writer, others spell
  // out bytes that it would not produce.
  std::function<void(vesko::BinaryWriterImpl&)> write;
  std::vector<std::optional<std::string>> expected;  // the seven fields; empty: refused
  const char* rangeError = nullptr;                  // else a TypeError
  bool notUtf8 = false;                              // refused as a FormatError
};

class FieldDoctorBytes : public ::testing::TestWithParam<FieldDoctorBytesCase> {
 protected:
  // The reader looks up the record's tag in this registry, so the adapter has to be registered
  // before a test body reads or writes a doctor.
  FieldDoctorBytes() { registry_.registerAdapter(std::make_shared<DrNameForMSLAdapter>()); }
  vesko::VeskoImpl registry_;
};

// The count is written as given and not taken from the fields, so a case can announce more pairs
// than it writes.
void pairs(vesko::BinaryWriterImpl& writer,
           int count,
           std::initializer_list<std::pair<int, vesko::Value>> fields) {
  writer.writeByte(34);
  writer.writeByte(count);
  for (const auto& [index, value] : fields) {
    writer.writeByte(index);
    writer.write(value);
  }
}

// The layout a doctor writes (count 7, then each field number, the text tag,
// its length and its bytes), with bytes of any kind.
void writtenLayout(vesko::BinaryWriterImpl& writer, const std::array<std::string, 7>& texts) {
  writer.writeByte(34);
  writer.writeByte(7);
  for (int i = 0; i < 7; ++i) {
    const std::string& text = texts[static_cast<std::size_t>(i)];
    writer.writeByte(i);
    writer.writeByte(vesko::format::kTagString);
    std::uint8_t length[4];
    // The length counts bytes and not letters: "البصرة" has 6 letters but is stored as 12 bytes.
    vesko::format::storeU32(length, static_cast<std::uint32_t>(text.size()));
    writer.writeBytes(length);
    // The bytes go in unchecked, which is what lets the cases below store texts that are not
    // UTF-8.
    writer.writeBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
}

// Picks one of four endings from the case: a FormatError, a TypeError, a RangeError with its text,
// or a doctor whose fields are compared and then written back.
TEST_P(FieldDoctorBytes, ReadsWhatTheLayoutHolds) {
  vesko::BinaryWriterImpl writer(registry_);
  GetParam().write(writer);
  // The reader is given a pointer and a size, so the bytes are kept in a local variable that
  // outlives it.
  const auto bytes = writer.toBytes();
  vesko::BinaryReaderImpl reader(bytes.data(), bytes.size(), registry_);
  // This has to be asked first. The cases with bad texts leave `expected` empty as well, so the
  // next branch would take them and wait for a TypeError.
  if (GetParam().notUtf8) {
    EXPECT_THROW(reader.read(), vesko::FormatError);
    return;
  }
  if (GetParam().expected.empty() && !GetParam().rangeError) {
    EXPECT_THROW(reader.read(), vesko::TypeError);
    return;
  }
  if (GetParam().rangeError) {
    // The exception is caught by hand because its text is checked too, which EXPECT_THROW does not
    // do.
    try {
      reader.read();
      FAIL() << "read past the end";
    } catch (const vesko::RangeError& error) {
      EXPECT_STREQ(error.what(), GetParam().rangeError);
    }
    return;
  }
  const auto doctor = reader.read().asRecord<DrNameForMSL>();
  ASSERT_NE(doctor, nullptr);
  std::vector<std::optional<std::string>> fields;
  for (int i = 0; i < DoctorFields::kCount; ++i) {
    const auto field = doctor->field(i);
    // A field that was not stored stays without a value, which is kept apart from a stored empty
    // text.
    fields.push_back(field ? std::optional<std::string>(*field) : std::nullopt);
  }
  EXPECT_EQ(fields, GetParam().expected);

  // A doctor as read is written back as its copied field list; a copy of it
  // that is changed by hand goes through the writer: both give the layout's
  // seven pairs.
  vesko::BinaryWriterImpl again(registry_);
  again.write(vesko::Value(doctor));
  auto changed = std::make_shared<DrNameForMSL>(*doctor);
  // The identifier is set to the value it already has. The content stays the same, and the call
  // serves just to make the copy count as changed.
  changed->setField(DoctorFields::kId, doctor->field(DoctorFields::kId));
  vesko::BinaryWriterImpl byHand(registry_);
  byHand.write(vesko::Value(changed));
  const auto rewritten = again.toBytes();
  // Both ways of writing must give the same bytes, so that it makes no difference to the file
  // whether a doctor was changed after it was read.
  EXPECT_TRUE(std::ranges::equal(rewritten, byHand.toBytes()));
  vesko::BinaryReaderImpl reread(rewritten.data(), rewritten.size(), registry_);
  const auto back = reread.read().asRecord<DrNameForMSL>();
  ASSERT_NE(back, nullptr);
  for (int i = 0; i < DoctorFields::kCount; ++i) {
    // Also holds for records that were read with fewer than seven pairs: a field without a value
    // must come back without one, not as an empty text.
    EXPECT_EQ(back->field(i), doctor->field(i)) << i;
  }
}

// The position in the list is the field number: 0 is the identifier, 1 the name, 3 the pharmacy
// and 6 the zone.
const std::vector<std::optional<std::string>> kSevenFields{
    "17", "Dr. Ali Hassan", "Al-Ashar", "Al-Shifa Pharmacy", "A", "Cardiology", "البصرة"};

INSTANTIATE_TEST_SUITE_P(
    Table,
    FieldDoctorBytes,
    ::testing::Values(
        FieldDoctorBytesCase{"all seven round trip",
                             [](vesko::BinaryWriterImpl& writer) {
                               // Built with setField and written by the record itself, so this row
                               // tests the writer and the reader together, without hand-made
                               // bytes.
                               auto doctor = std::make_shared<DrNameForMSL>();
                               for (int i = 0; i < 7; ++i) {
                                 doctor->setField(i, kSevenFields[i]);
                               }
                               writer.write(vesko::Value(doctor));
                             },
                             kSevenFields},
        // The stored texts are checked in one pass over the whole field list
        // where no length byte reaches 0x80 (204 bytes: 0xCC), else one by one.
        FieldDoctorBytesCase{"a long Arabic name",
                             [](vesko::BinaryWriterImpl& writer) {
                               // The other six texts stay empty but are still written, so they are
                               // expected back as "" and not as fields without a value.
                               std::array<std::string, 7> texts;
                               for (int i = 0; i < 17; ++i) {
                                 texts[1] += "البصرة";
                               }
                               writtenLayout(writer, texts);
                             },
                             {"",
                              [] {
                                std::string name;
                                // Seventeen times 12 bytes gives the 204 bytes of the name, which
                                // puts its length byte above 0x7F.
                                for (int i = 0; i < 17; ++i) {
                                  name += "البصرة";
                                }
                                return name;
                              }(),
                              "", "", "", "", ""}},
        FieldDoctorBytesCase{"a text that is not UTF-8",
                             [](vesko::BinaryWriterImpl& writer) {
                               // The byte 0xFF does not occur in UTF-8 at any place, so this text
                               // is wrong whatever stands around it.
                               writtenLayout(writer, {"1", "Dr. \xFF", "", "", "", "", ""});
                             },
                             {},
                             nullptr,
                             true},
        FieldDoctorBytesCase{"a letter cut at the end of a text",
                             [](vesko::BinaryWriterImpl& writer) {
                               // 0xD8 opens a letter of two bytes, and the text ends before the
                               // second. The next byte in the record is the number of field 2,
                               // which must not be taken for the rest of the letter.
                               writtenLayout(writer, {"1", "Dr. \xD8", "", "", "", "", ""});
                             },
                             {},
                             nullptr,
                             true},
        FieldDoctorBytesCase{
            "a letter cut at the end of a long text",
            [](vesko::BinaryWriterImpl& writer) {
              // The same cut letter behind 200 others. The text is 201 bytes long, or 0xC9, so its
              // length byte sends it to the check of one text at a time.
              writtenLayout(writer, {"1", std::string(200, 'n') + "\xD8", "", "", "", "", ""});
            },
            {},
            nullptr,
            true},
        FieldDoctorBytesCase{"a letter cut at the end of the last text",
                             [](vesko::BinaryWriterImpl& writer) {
                               // The first two bytes form a whole letter and the third opens
                               // another. As this is the last field, the record ends there and no
                               // byte follows that could show the break.
                               writtenLayout(writer, {"1", "", "", "", "", "", "\xD8\xA7\xD8"});
                             },
                             {},
                             nullptr,
                             true},
        FieldDoctorBytesCase{"count three of id name zone",
                             [](vesko::BinaryWriterImpl& writer) {
                               // Fields 2 to 5 are not in the record and have to read as having no
                               // value. The numbers stored decide the place, so the third pair
                               // lands in field 6.
                               pairs(writer, 3, {{0, "5"}, {1, "Dr. Noor"}, {6, "النجف"}});
                             },
                             {"5", "Dr. Noor", {}, {}, {}, {}, "النجف"}},
        FieldDoctorBytesCase{"a doctor larger than the record's own room",
                             [](vesko::BinaryWriterImpl& writer) {
                               // The 300 letters of the name come before the pharmacy, so the
                               // second pair also proves that reading goes on at the right place
                               // after a long text.
                               pairs(writer, 2, {{1, std::string(300, 'n')}, {3, "Al-Shifa"}});
                             },
                             {{}, std::string(300, 'n'), {}, "Al-Shifa", {}, {}, {}}},
        FieldDoctorBytesCase{"an index above six is ignored",
                             [](vesko::BinaryWriterImpl& writer) {
                               // The unknown field comes first. Its value still has to be read and
                               // dropped, or the pair with the name after it would be read from
                               // the wrong place.
                               pairs(writer, 2, {{9, "x"}, {1, "Dr. Noor"}});
                             },
                             {{}, "Dr. Noor", {}, {}, {}, {}, {}}},
        FieldDoctorBytesCase{"a number as the name",
                             [](vesko::BinaryWriterImpl& writer) {
                               // Field 1 holds an integer where a text belongs, and the whole
                               // record is refused with a TypeError.
                               pairs(writer, 1, {{1, std::int64_t{7}}});
                             },
                             {}},
        FieldDoctorBytesCase{"a cut record",
                             [](vesko::BinaryWriterImpl& writer) {
                               // Three pairs are announced and one is written, so the reader runs
                               // out of bytes when it looks for the second.
                               pairs(writer, 3, {{0, "5"}});
                             },
                             {},
                             "Not enough bytes available."}),
    CaseName{});

const QJsonObject kUserA{{"name", "Rana Haddad"}, {"zone", "Z1"}};
const QJsonObject kUserB{{"name", "Ali Hassan"}, {"zone", "Z2"}};

// The names carry the zone, so the cached list shows by itself which download filled the box.
QJsonObject doctorsOf(const QString& zone) {
  return successWith(
      {doctorRow(1, "Dr. One of " + zone, zone), doctorRow(2, "Dr. Two of " + zone, zone)});
}

// One choice of a representative and the backend's answer to it. The answer is scripted even when
// the choice is expected to ask for nothing.
struct DownloadStep {
  QJsonObject user;
  FakeBackend::Answer answer;
  bool waitForIt = true;  // else the next step starts while this one runs
};

struct DownloadCase {
  const char* what;
  // When set, the box also gets one doctor, "Dr. Kept", as if both had been left by an earlier
  // run.
  std::optional<QString> previousZone;  // before the form opens
  std::vector<DownloadStep> steps;
  QStringList askedZones;
  QStringList cached;
  // No value means the preference must be absent at the end, so that the next choice downloads
  // again.
  std::optional<QString> zoneAfter;
  QStringList snacks;
  int waitingEnds;  // how often the doctor field left its waiting text
};

FakeBackend::Answer answerOf(const QJsonObject& json, int delayMs = 0) {
  return {.body = QJsonDocument(json).toJson(QJsonDocument::Compact), .delayMs = delayMs};
}

FakeBackend::Answer serverError() {
  FakeBackend::Answer failed;
  failed.status = 500;
  return failed;
}

class FieldDoctorDownloads : public FieldReportTest,
                             public ::testing::WithParamInterface<DownloadCase> {};

// Makes the choices one after another on one open form, then compares the zones asked for, the
// doctors left in the box, the preference and the messages shown.
TEST_P(FieldDoctorDownloads, FillTheBoxWithOneZone) {
  const DownloadCase& c = GetParam();
  if (c.previousZone) {
    prefs().setString("previousZone", *c.previousZone);
    // The preference and the box have to agree before the form opens. "Dr. Kept" is in none of the
    // scripted answers, so finding it later proves that the box was left alone.
    doctorBox()->putAll({{0, std::make_shared<DrNameForMSL>(DoctorFields::fromRow(
                                 QJsonValue(doctorRow(1, "Dr. Kept", *c.previousZone)),
                                 DoctorFields::IdRule::anyAsText))}});
  }
  auto* form = open<FieldReportFormView>("/FieldReportFormView");
  FieldReportFormCon* con = form->controller().get();
  int waitingEnded = 0;
  // Counts each change to "not loading". It is attached before the first choice so that no end of
  // a download is missed.
  con->doctorsLoading.listen(
      form, [&waitingEnded](const bool& loading) { waitingEnded += loading ? 0 : 1; });
  for (const DownloadStep& step : c.steps) {
    // The answer is queued before the choice that asks for it, as the request can go out at once.
    backend_.enqueue(kDrname, step.answer);
    const qsizetype before = backend_.requestsTo(kDrname).size();
    con->chooseUser(step.user.toVariantMap());
    // A choice that asks for nothing meets this condition straight away, so the same wait serves
    // steps with and without a download.
    if (step.waitForIt) {
      ASSERT_TRUE(runUntil([&] { return !con->doctorsLoading() && !backend_.busy(); }));
    } else {
      // The next step may start during this download, but not before its request has arrived.
      // Otherwise the queued answers could go to the wrong zones.
      ASSERT_TRUE(requestsReach(kDrname, static_cast<int>(before) + 1));
    }
  }
  ASSERT_TRUE(runUntil([&] { return !con->doctorsLoading() && !backend_.busy(); }));
  // Gives a superseded answer time to do harm before the results are read.
  runFor(50);
  QStringList asked;
  for (const FakeBackend::Request& request : backend_.requestsTo(kDrname)) {
    asked << request.formFields().value(0).first + "=" + request.formFields().value(0).second +
                 "&" + request.formFields().value(1).first + "=" +
                 request.formFields().value(1).second;
  }
  QStringList expectedAsked;
  for (const QString& zone : c.askedZones) {
    expectedAsked << "dbName=DemoPharma&myzone=" + zone;
  }
  EXPECT_EQ(asked, expectedAsked);
  EXPECT_EQ(cachedDoctors(), c.cached);
  EXPECT_EQ(prefs().getString("previousZone"), c.zoneAfter);
  EXPECT_EQ(snacks_, c.snacks);
  EXPECT_EQ(waitingEnded, c.waitingEnds);
  // Page 0 is the doctor field itself. However the downloads ended, the form must not be left on
  // its waiting page.
  EXPECT_EQ(form->doctorStack()->currentIndex(), 0);
}

const QString kFailed = QStringLiteral("Please select the name of Med. Rep.");

// The box holds one zone at a time, so going from A to B and back takes three downloads, while
// choosing A twice, or choosing the zone already cached, takes no further one. A failed download
// leaves neither doctors nor a preference: with "Z0" cached before, a status of 500 ends with an
// empty box. A single bad row also empties the result, good row included. When the second choice
// overtakes the first, two zones are asked for but the waiting ends once, and the late answer for
// Z1 must not replace the doctors of Z2.
INSTANTIATE_TEST_SUITE_P(
    Table,
    FieldDoctorDownloads,
    ::testing::Values(
        DownloadCase{"A then B then A",
                     std::nullopt,
                     {{kUserA, answerOf(doctorsOf("Z1"))},
                      {kUserB, answerOf(doctorsOf("Z2"))},
                      {kUserA, answerOf(doctorsOf("Z1"))}},
                     {"Z1", "Z2", "Z1"},
                     {"Dr. One of Z1", "Dr. Two of Z1"},
                     QStringLiteral("Z1"),
                     {},
                     3},
        DownloadCase{"A twice",
                     std::nullopt,
                     {{kUserA, answerOf(doctorsOf("Z1"))}, {kUserA, answerOf(doctorsOf("Z1"))}},
                     {"Z1"},
                     {"Dr. One of Z1", "Dr. Two of Z1"},
                     QStringLiteral("Z1"),
                     {},
                     1},
        DownloadCase{"a restart on the zone cached",
                     QStringLiteral("Z1"),
                     {{kUserA, answerOf(doctorsOf("Z1"))}},
                     {},
                     {"Dr. Kept"},
                     QStringLiteral("Z1"),
                     {},
                     0},
        DownloadCase{"a refused zone leaves none cached",
                     std::nullopt,
                     {{kUserA, answerOf(doctorsOf("Z1"))},
                      {kUserB, answerOf(statusOnly("fail"))},
                      {kUserA, answerOf(doctorsOf("Z1"))}},
                     {"Z1", "Z2", "Z1"},
                     {"Dr. One of Z1", "Dr. Two of Z1"},
                     QStringLiteral("Z1"),
                     {},
                     3},
        DownloadCase{"a transport failure",
                     QStringLiteral("Z0"),
                     {{kUserA, serverError()}},
                     {"Z1"},
                     {},
                     std::nullopt,
                     {"Server error. Please try again later.", kFailed},
                     1},
        DownloadCase{
            "a row the record refuses",
            std::nullopt,
            {{kUserA, answerOf(successWith({doctorRow(1, "Dr. Good", "Z1"),
                                            QJsonObject{{"survey_id", 2}, {"survey_name", 5}}}))}},
            {"Z1"},
            {},
            std::nullopt,
            {kFailed},
            1},
        DownloadCase{
            "a newer download supersedes a slower one",
            std::nullopt,
            {{kUserA, answerOf(doctorsOf("Z1"), 500), false}, {kUserB, answerOf(doctorsOf("Z2"))}},
            {"Z1", "Z2"},
            {"Dr. One of Z2", "Dr. Two of Z2"},
            QStringLiteral("Z2"),
            {},
            1}),
    CaseName{});

struct FieldSearchCase {
  const char* what;
  const char* filter;
  QStringList found;
};

class FieldDoctorSearch : public FieldReportTest,
                          public ::testing::WithParamInterface<FieldSearchCase> {};

TEST_P(FieldDoctorSearch, NamesAndPharmaciesInAnyLetterCase) {
  // The rows are turned into box entries directly, so the search is tested without a form or a
  // download. The last row has neither a name nor a pharmacy, and the search has to cope with both
  // gaps.
  auto entries = fieldDoctorEntries(
      {doctorRow(1, "Dr. Ali Hassan", "Z1", "Al-Shifa Pharmacy"),
       doctorRow(2, "Dr. Noor Jabbar", "Z1", "Al-Noor Pharmacy"),
       doctorRow(3, "د. علي كريم", "Z1", "صيدلية الشفاء"),
       QJsonObject{{"survey_id", 4}, {"survey_zone", "Z1"}}});  // no name, no pharmacy
  doctorBox()->putAll(std::move(entries));
  QStringList found;
  for (const auto& doctor : fieldDoctorsMatching(*doctorBox(), GetParam().filter)) {
    // The doctor without a name appears in the list as an empty text.
    found << storedText(doctor->surveyName());
  }
  EXPECT_EQ(found, GetParam().found);
}

// The first three rows differ in letter case alone and find the same doctor, unlike the user
// search of the assessment form. "shifa" stands in no name, so that match comes from the pharmacy.
// An empty filter keeps all four doctors in the order of the box, the nameless one too.
INSTANTIATE_TEST_SUITE_P(
    Table,
    FieldDoctorSearch,
    ::testing::Values(FieldSearchCase{"lower case", "ali", {"Dr. Ali Hassan"}},
                      FieldSearchCase{"upper case", "ALI", {"Dr. Ali Hassan"}},
                      FieldSearchCase{"as stored", "Ali", {"Dr. Ali Hassan"}},
                      FieldSearchCase{"a pharmacy", "shifa", {"Dr. Ali Hassan"}},
                      FieldSearchCase{"arabic", "علي", {"د. علي كريم"}},
                      FieldSearchCase{"nothing typed",
                                      "",
                                      {"Dr. Ali Hassan", "Dr. Noor Jabbar", "د. علي كريم", ""}},
                      FieldSearchCase{"no match", "xyz", {}}),
    CaseName{});

TEST_F(FieldReportTest, DoctorSearchWithoutMatchesSaysWhatIsMissing) {
  backend_.answerJson(kDrname, doctorsOf("Z1"));
  // Just one user is cached. "Alone", which is picked further down, is therefore an entry the form
  // itself adds to the chooser.
  vesko::Vesko().openBox<vesko::Value>("userBox")->put(
      "userList", vesko::List{vesko::Map{{"id", "41"}, {"name", "Rana Haddad"}, {"zone", "Z1"}}});
  auto* form = open<FieldReportFormView>("/FieldReportFormView");
  FieldReportFormCon* con = form->controller().get();
  // Searches for a text no doctor has and gives back the message in the empty list. If that list
  // does not open, a text of its own is returned, so the comparison fails with a readable reason.
  const auto saysWhenNoneFound = [&] {
    TypeAheadField* field = form->doctorField()->typeAhead();
    field->lineEdit()->setText("zzz");
    // The text was set by code and not typed, so the search is started here by hand.
    field->query();
    if (!runUntil([&] {
          return field->isPopupOpen() && field->popup()->state() == TypeAheadPopup::State::empty;
        })) {
      return QStringLiteral("no empty list");
    }
    auto* label = field->popup()->emptyView()->findChild<QLabel*>("noDoctorText");
    const QString text = label ? label->text() : QString();
    // The list is closed before returning. Left open, it would still be in the empty state at the
    // next call, and an old message could be read as the new one.
    field->closePopup();
    return text;
  };
  // The same empty search has three explanations, depending on the choices so far: no
  // representative, "Alone" without a zone, or a zone that was searched and has no such doctor.
  EXPECT_EQ(saysWhenNoneFound(), "Please Select the Med. Rep. First");
  ASSERT_TRUE(pickEntry(form->userChoice(), "Rana Haddad"));
  ASSERT_TRUE(runUntil([&] { return !con->doctorsLoading() && !backend_.busy(); }));
  EXPECT_FALSE(form->aloneZoneBlock()->isVisible());
  EXPECT_EQ(saysWhenNoneFound(), "Dr. Not Found.");

  ASSERT_TRUE(pickEntry(form->userChoice(), "Alone"));
  EXPECT_TRUE(form->aloneZoneBlock()->isVisible());
  EXPECT_EQ(saysWhenNoneFound(), "Please Select the Zone First");
  EXPECT_EQ(backend_.requestsTo(kDrname).size(), 1);  // "Alone" downloads nothing

  ASSERT_TRUE(pickEntry(form->aloneZoneChoice(), "كربلاء"));
  // With "Alone" the download hangs on the zone chosen, so the second request comes with this pick
  // and asks for that zone.
  ASSERT_TRUE(requestsReach(kDrname, 2));
  ASSERT_TRUE(runUntil([&] { return !con->doctorsLoading() && !backend_.busy(); }));
  EXPECT_EQ(backend_.requestsTo(kDrname).last().formFields().value(1).second, "كربلاء");
  EXPECT_EQ(saysWhenNoneFound(), "Dr. Not Found.");
}

// A doctor cache that cannot serve (its file cannot be opened, lost doctors to
// damage, or holds records of another type) is made anew, `previousZone` is
// forgotten, and the next choice downloads the zone again.
TEST_F(FieldReportTest, CachesThatCannotServeAreMadeAnewAndTheirDoctorsDownloadedAgain) {
  const std::string folder = *vesko::Vesko().homePath();
  // On disk the box has its name in small letters.
  const QString doctorFile = QString::fromStdString(folder) + "/drnamebox.vesko";
  // Each entry damages the cache in its own way before the form is opened. They run in turn within
  // one test, so each starts from what the round before has left.
  const struct {
    const char* what;
    std::function<void()> spoil;
  } cases[] = {
      {"files that cannot be opened",
       [&] {
         writeUnopenableBox(folder, "DrNameBox");
         // The user box is ruined as well, so in this round the users have to be downloaded before
         // one can be picked.
         writeUnopenableBox(folder, "userBox");
       }},
      {"a bit flipped in the 7th of 12 doctors",
       [&] {
         std::vector<std::pair<vesko::Key, std::shared_ptr<DrNameForMSL>>> doctors;
         for (int i = 0; i < 12; ++i) {
           doctors.emplace_back(
               i, std::make_shared<DrNameForMSL>(DoctorFields::fromRow(
                      QJsonValue(doctorRow(i, QStringLiteral("Dr. Kept %1").arg(i), "Z1")),
                      DoctorFields::IdRule::anyAsText)));
         }
         doctorBox()->putAll(doctors);
         // The box is closed so that the file can be changed on disk and the next opening has to
         // read it again.
         closeBoxIfOpen("DrNameBox");
         QByteArray bytes = fileBytes(doctorFile);
         qsizetype at = 0;
         // Each frame starts with its length in four bytes, lowest first, and that length covers
         // the whole frame. Adding it six times from 0 leads to the start of the seventh frame,
         // the one of "Dr. Kept 6".
         for (int frame = 0; frame < 6; ++frame) {
           const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
           at += p[0] | p[1] << 8 | p[2] << 16 | static_cast<qsizetype>(p[3]) << 24;
         }
         // Byte 12 lies behind the four length bytes, so the length stays right and the frame is
         // damaged inside. Changing the offset to one below 4 would spoil the length instead,
         // which is a different kind of damage.
         bytes[at + 12] = static_cast<char>(bytes[at + 12] ^ 0x10);
         ASSERT_TRUE(writeFileBytes(doctorFile, bytes));
       }},
      {"records of another type",
       [&] {
         // The old file is removed first. A second engine on the same folder then writes a
         // readable box under the same name, whose values are a number and a text and not doctors.
         vesko::Vesko().deleteBoxFromDisk("DrNameBox");
         vesko::VeskoImpl engine;
         engine.init(folder);
         auto other = engine.openBox<vesko::Value>("DrNameBox");
         other->put(0, vesko::Value(std::int64_t{7}));
         other->put(1, vesko::Value(std::string("Dr. Of Another Box")));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    // This is the zone of the user picked below. If the preference survived the loss of the box,
    // the choice would count as already cached and no doctors would be downloaded.
    prefs().setString("previousZone", "Z1");  // the zone the lost doctors were of
    backend_.answerJson(
        kUsers, successWith({QJsonObject{
                    {"users_id", 41}, {"users_name", "Rana Haddad"}, {"users_zone", "Z1"}}}));
    backend_.answerJson(kDrname, doctorsOf("Z1"));
    // The backend keeps the requests of earlier rounds, so the new one is counted from here.
    const qsizetype asked = backend_.requestsTo(kDrname).size();
    // The boxes are opened while the form opens and its chooser lists the users.
    testing::internal::CaptureStdout();
    auto* form = open<FieldReportFormView>("/FieldReportFormView");
    // A failed opening or pick is only noted here and asserted further down. An ASSERT at this
    // point could leave the test before the captured output is taken back.
    const bool picked = form && pickEntry(form->userChoice(), "Rana Haddad");
    const QString told = QString::fromStdString(testing::internal::GetCapturedStdout());
    // The box must be remade once for each opening; a second message would mean that the new box
    // could not serve either.
    EXPECT_EQ(told.count(QStringLiteral("The cache box DrNameBox is made anew")), 1)
        << told.toStdString();
    ASSERT_TRUE(picked);
    FieldReportFormCon* con = form->controller().get();
    ASSERT_TRUE(requestsReach(kDrname, static_cast<int>(asked) + 1));
    ASSERT_TRUE(runUntil([&] { return !con->doctorsLoading() && !backend_.busy(); }));
    EXPECT_EQ(cachedDoctors(), (QStringList{"Dr. One of Z1", "Dr. Two of Z1"}));
    // Finds the doctor through the form's own field, which shows that the new box serves searches
    // and not just that it was filled.
    EXPECT_TRUE(chooseDoctor(form, "two", "Dr. Two of Z1"));
    EXPECT_EQ(con->drName.text(), "Dr. Two of Z1");
    EXPECT_EQ(prefs().getString("previousZone"), QStringLiteral("Z1"));
    // The repair is told on the output alone; the user sees no message about it.
    EXPECT_EQ(snacks_, QStringList());
    // The form is left and the messages are cleared, so the next round starts with a form of its
    // own and an empty list.
    backWith();
    runFor(100);
    snacks_.clear();
  }
}

}  // namespace
