// The stored bytes of the record adapters, against hand-built fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "adapter_bytes.h"
#include "model/db/dr_name_for_msl.h"
#include "model/db/drname_for_test.h"
#include "model/db/note_records.h"
#include "model/db/record_slabs.h"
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

// Blocks of each size, over several slabs: distinct, aligned, each keeping its
// own bytes until it is released, in an order unlike the one they were made in.
TEST(RecordSlabsTest, BlocksAreAlignedApartAndKeepTheirBytesOverSeveralSlabs) {
  for (const std::size_t size : {std::size_t{1}, std::size_t{8}, std::size_t{24},
                                 std::size_t{103}, std::size_t{296}, RecordSlabs::kMaxBlock}) {
    SCOPED_TRACE(size);
    std::vector<std::pair<char*, unsigned char>> blocks;
    {
      RecordSlabs slabs;
      const std::size_t count = 3 * RecordSlabs::kSlabBytes / size + 5;
      for (std::size_t i = 0; i < count; ++i) {
        auto* block = static_cast<char*>(slabs.allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        const auto fill = static_cast<unsigned char>(i * 31 + 7);
        std::memset(block, fill, size);
        blocks.emplace_back(block, fill);
      }
    }  // the slabs' maker is gone; the blocks stay
    std::vector<char*> starts;
    for (const auto& [block, fill] : blocks) {
      starts.push_back(block);
    }
    std::sort(starts.begin(), starts.end());
    for (std::size_t i = 1; i < starts.size(); ++i) {
      ASSERT_GE(starts[i] - starts[i - 1], static_cast<std::ptrdiff_t>(size));
    }
    std::shuffle(blocks.begin(), blocks.end(), std::mt19937(5));
    for (const auto& [block, fill] : blocks) {
      for (std::size_t k = 0; k < size; ++k) {
        ASSERT_EQ(static_cast<unsigned char>(block[k]), fill) << k;
      }
      RecordSlabs::release(block);
    }
  }
}

// Doctors made through the allocator outlive the slabs they came from, are
// released on two threads, and a record too large for a slab takes the heap.
TEST(RecordSlabsTest, RecordsOutliveTheirSlabsAndAreReleasedOnAnyThread) {
  std::vector<std::shared_ptr<DrNameForMSL>> doctors;
  std::shared_ptr<std::array<char, 2 * RecordSlabs::kMaxBlock>> large;
  {
    RecordSlabs slabs;
    for (int i = 0; i < 600; ++i) {
      auto doctor = std::allocate_shared<DrNameForMSL>(SlabAllocator<DrNameForMSL>(slabs));
      doctor->setSurveyId(std::to_string(i));
      doctors.push_back(std::move(doctor));
    }
    large = std::allocate_shared<std::array<char, 2 * RecordSlabs::kMaxBlock>>(
        SlabAllocator<char>(slabs));
  }
  large->fill('x');
  EXPECT_EQ(large->back(), 'x');
  for (int i = 0; i < 600; ++i) {
    EXPECT_EQ(doctors[static_cast<std::size_t>(i)]->surveyId(), std::to_string(i));
  }
  std::vector<std::shared_ptr<DrNameForMSL>> odd;
  for (std::size_t i = 1; i < doctors.size(); i += 2) {
    odd.push_back(std::move(doctors[i]));
  }
  std::thread other([released = std::move(odd)]() mutable { released.clear(); });
  doctors.clear();
  other.join();
}

// Many doctors read back through one adapter, all alive at once: each its
// own record with its own texts.
TEST_F(DoctorAdapterTest, DoctorsReadBackOneAfterAnotherAreEachTheirOwn) {
  std::vector<std::shared_ptr<DrNameForMSL>> doctors;
  for (int i = 0; i < 500; ++i) {
    doctors.push_back(read<DrNameForMSL>(
        cat({{34, 2, 0}, text(std::to_string(i)), {1}, text("Dr " + std::to_string(i * 7))})));
  }
  for (int i = 0; i < 500; ++i) {
    const auto& doctor = *doctors[static_cast<std::size_t>(i)];
    EXPECT_EQ(doctor.surveyId(), std::to_string(i));
    EXPECT_EQ(doctor.surveyName(), "Dr " + std::to_string(i * 7));
    EXPECT_FALSE(doctor.surveyZone());
  }
}

}  // namespace
