// The stored bytes of the record adapters, against hand-built fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "adapter_bytes.h"
#include "model/db/dr_name_for_msl.h"
#include "model/db/drname_for_test.h"
#include "model/db/note_records.h"
#include "vesko/binary_reader.h"
#include "vesko/binary_writer.h"
#include "vesko/vesko.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A text value: tag 4, little-endian byte count, the bytes.
Bytes text(const std::string& s) {
  Bytes b(5 + s.size(), 0);
  b[0] = 4;
  b[1] = static_cast<std::uint8_t>(s.size());
  std::copy(s.begin(), s.end(), b.begin() + 5);
  return b;
}

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

class DoctorAdapterTest : public AdapterBytesTest {
 protected:
  DoctorAdapterTest() {
    registry_.registerAdapter(std::make_shared<DrnameForTestAdapter>());
    registry_.registerAdapter(std::make_shared<DrNameForMSLAdapter>(2));
    registry_.registerAdapter(std::make_shared<NoteAdapter>(4));
  }
};

const Bytes kAllAbsent{32, 7, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0};

TEST_F(DoctorAdapterTest, AllFieldsAbsentAreWrittenAsSevenNulls) {
  EXPECT_EQ(write(std::make_shared<DrnameForTest>()), kAllAbsent);
  auto doctor = read<DrnameForTest>(kAllAbsent);
  for (int i = 0; i < DoctorFields::kCount; ++i) {
    EXPECT_FALSE(doctor->field(i)) << i;
  }
}

TEST_F(DoctorAdapterTest, SomeFieldsPresent) {
  auto doctor = std::make_shared<DrnameForTest>();
  doctor->setSurveyId("17");
  doctor->setSurveyZone("Z");
  EXPECT_EQ(write(doctor),
            cat({{32, 7, 0}, text("17"), {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6}, text("Z")}));

  // Three fields only: the others read as absent.
  auto three =
      read<DrnameForTest>(cat({{32, 3, 0}, text("1"), {1}, text("Dr A"), {6}, text("Basra")}));
  EXPECT_EQ(three->surveyId(), "1");
  EXPECT_EQ(three->surveyName(), "Dr A");
  EXPECT_EQ(three->surveyZone(), "Basra");
  EXPECT_FALSE(three->surveyRegion() || three->surveyPharmacy() || three->surveyClass() ||
               three->surveySpeciality());
}

TEST_F(DoctorAdapterTest, FieldAboveSixIsIgnoredAndTheLastValueOfANumberWins) {
  auto doctor = read<DrnameForTest>(
      cat({{32, 4, 9, 3, 1, 7}, text("x"), {1}, text("old"), {1}, text("new")}));
  EXPECT_EQ(doctor->surveyName(), "new");
  EXPECT_FALSE(doctor->surveyId());
}

// A doctor keeps its texts in one buffer of its own, or on the heap when they
// are long: copies and moves of both kinds keep every text, a moved-from
// doctor reads as all absent, and a field set from the doctor's own text keeps
// that text.
TEST_F(DoctorAdapterTest, CopiesMovesAndOwnTextsKeepEveryField) {
  for (const std::size_t nameLength : {std::size_t{20}, std::size_t{400}}) {
    SCOPED_TRACE(nameLength);
    const std::string name(nameLength, 'n');
    DrnameForTest doctor;
    doctor.setSurveyName(name);
    doctor.setSurveyZone("البصرة");

    const DrnameForTest copy(doctor);
    DrnameForTest assigned;
    assigned = copy;
    DrnameForTest moved(std::move(doctor));
    for (const DrnameForTest* d : {&copy, static_cast<const DrnameForTest*>(&assigned),
                                   static_cast<const DrnameForTest*>(&moved)}) {
      EXPECT_EQ(d->surveyName(), name);
      EXPECT_EQ(d->surveyZone(), "البصرة");
      EXPECT_FALSE(d->surveyId());
    }
    for (int i = 0; i < DoctorFields::kCount; ++i) {
      EXPECT_FALSE(doctor.field(i)) << i;  // NOLINT(bugprone-use-after-move): said above
    }

    moved.setSurveyPharmacy(moved.surveyName());
    moved.setSurveyName(moved.surveyZone());
    EXPECT_EQ(moved.surveyPharmacy(), name);
    EXPECT_EQ(moved.surveyName(), "البصرة");
    // Set by hand, written through the writer; read back, copied as it stands.
    const auto back = read<DrnameForTest>(write(std::make_shared<DrnameForTest>(moved)));
    for (int i = 0; i < DoctorFields::kCount; ++i) {
      EXPECT_EQ(back->field(i), moved.field(i)) << i;
    }
  }
}

// A text set by hand that is not UTF-8 is refused when it is written, as the
// store's writer refuses one; the doctor stays as it was.
TEST_F(DoctorAdapterTest, ATextThatIsNotUtf8IsRefusedOnWriting) {
  auto doctor = std::make_shared<DrnameForTest>();
  doctor->setSurveyName(std::string_view("\xC3\x28", 2));
  EXPECT_THROW(write(doctor), vesko::VeskoError);
  EXPECT_EQ(doctor->surveyName(), std::string_view("\xC3\x28", 2));
}

TEST_F(DoctorAdapterTest, ValueOfTheWrongKindOrMissingBytesAreRefused) {
  EXPECT_THROW(read<DrnameForTest>({32, 1, 2, 3, 1}), vesko::TypeError);
  try {
    read<DrnameForTest>({32, 7, 0, 0, 1});
    FAIL() << "read past the end";
  } catch (const vesko::RangeError& error) {
    EXPECT_STREQ(error.what(), "Not enough bytes available.");
  }
}

TEST_F(DoctorAdapterTest, MslDoctorUsesTheSameLayoutUnderTypeTwo) {
  Bytes bytes = kAllAbsent;
  bytes[0] = 34;
  EXPECT_EQ(write(std::make_shared<DrNameForMSL>()), bytes);
  EXPECT_EQ(read<DrNameForMSL>(cat({{34, 1, 0}, text("5")}))->surveyId(), "5");
}

TEST_F(DoctorAdapterTest, NoteWithOptionalFieldsAbsentKeepsAllTenAndReadsBack) {
  auto note = std::make_shared<Note>();
  note->title = "Untitled";
  note->date = vesko::DateTime(1000, true);
  const Bytes bytes = write(note);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 36);
  EXPECT_EQ(bytes[1], 10);
  auto back = read<Note>(bytes);
  EXPECT_EQ(back->title, "Untitled");
  EXPECT_EQ(back->date, vesko::DateTime(1000, true));
  EXPECT_FALSE(back->secondDate || back->image || back->type || back->colorArgb || back->noteId ||
               back->checklist);
  // Required fields 0 to 3 missing: refused.
  EXPECT_THROW(read<Note>({36, 1, 0, 0}), vesko::TypeError);
}

}  // namespace
