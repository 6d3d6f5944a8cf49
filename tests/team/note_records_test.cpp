// The stored bytes of the note records against hand-built fixtures, and the
// note's own operations: its colour, picture and checklist entries.
#include <gtest/gtest.h>

#include <QColor>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "adapter_bytes.h"
#include "model/db/note_records.h"
#include "vesko/binary_reader.h"
#include "vesko/binary_writer.h"
#include "vesko/crc32.h"
#include "vesko/errors.h"
#include "vesko/vesko.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Concatenates the parts in the order given. A braced list of small numbers is itself a part, so
// tags and field indexes can stand between the helpers' results in a fixture.
Bytes noteJoin(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}
// Four bytes, the lowest first: 258 gives 2, 1, 0, 0. Besides counts it also writes a frame's
// length and its check sum.
Bytes noteCount(std::uint32_t n) {
  return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
          static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
}
// Eight raw bytes without a tag. Callers put the tag before it, or none where the value is an
// element of an integer list.
Bytes noteDouble(double value) {
  Bytes b(8);
  std::memcpy(b.data(), &value, 8);  // the test machine is little-endian, as the format
  return b;
}
// Tag 4, the length in bytes rather than characters, then the bytes without a terminator: "T"
// gives 4, 1, 0, 0, 0, 'T'.
Bytes noteText(const std::string& s) {
  Bytes b = noteJoin({{4}, noteCount(static_cast<std::uint32_t>(s.size()))});
  b.insert(b.end(), s.begin(), s.end());
  return b;
}
Bytes noteBool(bool value) {
  return {3, static_cast<std::uint8_t>(value ? 1 : 0)};
}
// Ten bytes: tag 18, the milliseconds as a double, and the zone byte, here 0.
Bytes noteDate(double ms) {
  return noteJoin({{18}, noteDouble(ms), {0}});
}

const std::string kNoteId = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Registers the three adapters under the type ids the fixtures depend on. A record starts with its
// type id plus 32, so id 1 gives 0x21, id 4 gives 36 and id 5 gives 0x25. Changing an id here
// breaks every expected byte string of that record.
class NoteRecordsTest : public AdapterBytesTest {
 protected:
  NoteRecordsTest() {
    registry_.registerAdapter(std::make_shared<NotesModelAdapter>(1));
    registry_.registerAdapter(std::make_shared<NoteAdapter>(4));
    registry_.registerAdapter(std::make_shared<ChecklistItemAdapter>(5));
  }
  // The four required fields of a note: "T", "C", the date, false.
  static Bytes requiredFields() {
    // Leaves out the type byte and the field count, so a caller can put its own in front and
    // append more fields. The count must include these four: 36, 5 for one field more.
    return noteJoin(
        {{0}, noteText("T"), {1}, noteText("C"), {2}, noteDate(1000), {3}, noteBool(false)});
  }
};

TEST_F(NoteRecordsTest, ANoteWithNothingOptionalKeepsAllTenFieldsAsNulls) {
  auto note = std::make_shared<Note>();
  note->title = "Untitled";
  note->date = vesko::DateTime(1000);
  // After the type byte and the count come pairs of index and value. A null is the single byte 0
  // after its index, so the last line reads as index 4 null, index 5 null and so on up to 9. Unset
  // fields are written, not skipped, which keeps the count at 10.
  const Bytes expected = noteJoin({{36, 10, 0},
                                   noteText("Untitled"),
                                   {1},
                                   noteText(""),
                                   {2},
                                   noteDate(1000),
                                   {3},
                                   noteBool(false),
                                   {4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0}});
  EXPECT_EQ(write(note), expected);
  auto back = read<Note>(expected);
  EXPECT_EQ(back->title, "Untitled");
  EXPECT_EQ(back->date, vesko::DateTime(1000));
  EXPECT_FALSE(back->secondDate || back->image || back->type || back->colorArgb || back->noteId ||
               back->checklist);
}

TEST_F(NoteRecordsTest, ANoteWithEveryFieldWritesEachInItsForm) {
  auto note = std::make_shared<Note>();
  note->title = "T";
  note->content = "C";
  note->date = vesko::DateTime(1000);
  note->flag = false;
  note->secondDate = vesko::DateTime(2000);
  note->image = vesko::IntList{0, 255};
  note->type = "list";
  note->colorArgb = 0xFFFF0000;
  note->noteId = kNoteId;
  note->checklist = vesko::List{vesko::Map{{"text", "A"}, {"isChecked", true}}};
  // The picture is tag 6, a count and bare doubles, with no tag for each element. The colour is
  // tag 1 and a double: 0xFFFF0000 is 4294901760, more than a signed 32-bit integer holds. The
  // checklist is tag 10 with a count of entries, each entry tag 11 with a count of pairs, and
  // there every key and value carries its own tag.
  const Bytes expected = noteJoin({{36, 10},
                                   requiredFields(),
                                   {4},
                                   noteDate(2000),
                                   {5, 6},
                                   noteCount(2),
                                   noteDouble(0),
                                   noteDouble(255),
                                   {6},
                                   noteText("list"),
                                   {7, 1},
                                   noteDouble(4294901760.0),
                                   {8},
                                   noteText(kNoteId),
                                   {9, 10},
                                   noteCount(1),
                                   {11},
                                   noteCount(2),
                                   noteText("text"),
                                   noteText("A"),
                                   noteText("isChecked"),
                                   noteBool(true)});
  EXPECT_EQ(write(note), expected);
  auto back = read<Note>(expected);
  EXPECT_EQ(back->image, (vesko::IntList{0, 255}));
  EXPECT_EQ(back->colorArgb, 0xFFFF0000);
  EXPECT_EQ(back->noteId, kNoteId);
  ASSERT_EQ(back->getChecklistItems().size(), 1u);
  EXPECT_TRUE(back->getChecklistItems()[0].isChecked);

  // An empty checklist is a list of no entries, never a null.
  note->checklist = vesko::List();
  // The checklist has the highest index and is written last, so comparing the final six bytes is
  // enough. A null would end in 9, 0 instead.
  const Bytes written = write(note);
  const Bytes tail = noteJoin({{9, 10}, noteCount(0)});
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), written.end() - tail.size()));
}

TEST_F(NoteRecordsTest, TheEntryAndTheThreeTextRecordHaveTheirOwnTags) {
  auto item = std::make_shared<ChecklistItem>();
  item->text = "A";
  item->isChecked = true;
  const Bytes itemBytes = noteJoin({{0x25, 2, 0}, noteText("A"), {1}, noteBool(true)});
  EXPECT_EQ(write(item), itemBytes);
  EXPECT_EQ(read<ChecklistItem>(itemBytes)->text, "A");

  auto model = std::make_shared<NotesModel>();
  model->field0 = "a";
  model->field1 = "b";
  model->field2 = "c";
  const Bytes modelBytes =
      noteJoin({{0x21, 3, 0}, noteText("a"), {1}, noteText("b"), {2}, noteText("c")});
  EXPECT_EQ(write(model), modelBytes);
  EXPECT_EQ(read<NotesModel>(modelBytes)->field2, "c");
}

TEST_F(NoteRecordsTest, ReadingTakesWhatIsThereAndRefusesWhatIsMissingOrOfAnotherKind) {
  // The four required fields alone.
  auto four = read<Note>(noteJoin({{36, 4}, requiredFields()}));
  EXPECT_EQ(four->title, "T");
  EXPECT_FALSE(four->type || four->checklist || four->image);
  // An index the record does not define is read and dropped; a repeated
  // index keeps the later value.
  auto extra = read<Note>(
      noteJoin({{36, 6}, requiredFields(), {10}, noteText("x"), {0}, noteText("Later")}));
  // The count of 6 covers the four required fields, index 10 and the second index 0. The unknown
  // field's value has to be consumed in full, or the reader would not find the index that follows
  // it.
  EXPECT_EQ(extra->title, "Later");
  // A date stored without its zone byte (tag 16) reads as a local date.
  auto oldDate = read<Note>(noteJoin({{36, 4, 0},
                                      noteText("T"),
                                      {1},
                                      noteText("C"),
                                      {2, 16},
                                      noteDouble(1000),
                                      {3},
                                      noteBool(true)}));
  EXPECT_EQ(oldDate->date.millisecondsSinceEpoch(), 1000);

  // Each row breaks one rule and keeps its count in step with its fields, so the refusal comes
  // from that field and not from bytes running out. The last row shows that entries are checked
  // while the note is read, before anyone asks for its items.
  const struct {
    const char* name;
    Bytes bytes;
  } refused[] = {
      {"the title missing",
       noteJoin({{36, 3, 1}, noteText("C"), {2}, noteDate(1), {3}, noteBool(false)})},
      {"the flag a text",
       noteJoin(
           {{36, 4, 0}, noteText("T"), {1}, noteText("C"), {2}, noteDate(1), {3}, noteText("no")})},
      {"the date a number", noteJoin({{36, 4, 0},
                                      noteText("T"),
                                      {1},
                                      noteText("C"),
                                      {2, 1},
                                      noteDouble(1),
                                      {3},
                                      noteBool(false)})},
      {"a checklist entry not a map",
       noteJoin({{36, 5}, requiredFields(), {9, 10}, noteCount(1), noteText("A")})},
  };
  for (const auto& each : refused) {
    EXPECT_THROW(read<Note>(each.bytes), vesko::TypeError) << each.name;
  }
}

TEST_F(NoteRecordsTest, ABoxHoldingANoteWithoutItsFlagCannotBeOpened) {
  const std::string home = ::testing::TempDir() + "note_records_box";
  std::filesystem::create_directories(home);
  // One frame: its length, the text key "k", a note of three fields, the check sum.
  const Bytes record =
      noteJoin({{1, 1, 'k', 36, 3, 0}, noteText("T"), {1}, noteText("C"), {2}, noteDate(1)});
  // The length counts itself and the check sum, hence the 8: this record has 30 bytes, so the
  // frame says 38.
  Bytes frame = noteJoin({noteCount(static_cast<std::uint32_t>(record.size() + 8)), record});
  // The sum covers the length as well as the record, so it can only be computed once both are
  // joined.
  frame = noteJoin({frame, noteCount(vesko::Crc32::compute(frame))});
  {
    // The inner block closes the stream, so the bytes are in the file before the engine opens it.
    // The file's name must be the box name given to openBox plus ".vesko".
    std::ofstream file(home + "/flaglessnotes.vesko", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(frame.data()),
               static_cast<std::streamsize>(frame.size()));
  }
  vesko::VeskoImpl engine;
  engine.init(home);
  engine.registerAdapter(std::make_shared<NoteAdapter>(4));
  // The frame's length and check sum are right, so what is refused is the note itself, which lacks
  // index 3. The error passes out of openBox; the entry is not quietly dropped.
  EXPECT_THROW(engine.openBox<Note>("flaglessnotes"), vesko::TypeError);
  std::filesystem::remove_all(home);
}

TEST(NoteOperationsTest, ColourPictureAndEntries) {
  Note note;
  // Without a colour of its own the note takes the theme's, dark grey for true and white for
  // false. Once one is set, the argument no longer matters.
  EXPECT_EQ(note.color(true), 0xFF303030u);
  EXPECT_EQ(note.color(false), 0xFFFFFFFFu);
  note.setColor(QColor(255, 0, 0));
  EXPECT_EQ(note.colorArgb, 0xFFFF0000);
  EXPECT_EQ(note.color(true), 0xFFFF0000u);
  // Alpha comes first in the stored number: 0.5 rounds to 0x80, 0.25 to 0x40 and 1.0 to 0xFF,
  // which gives 80 80 40 FF.
  note.setColor(QColor::fromRgbF(0.5f, 0.25f, 1.0f, 0.5f));
  EXPECT_EQ(note.colorArgb, 0x808040FF);

  EXPECT_FALSE(note.getImage());
  // The explicit length is needed because the first byte is zero and would otherwise end the
  // literal. The byte 0xff must come out as 255, not as -1 from a signed char.
  note.setImage(QByteArray("\x00\xff\x10", 3));
  EXPECT_EQ(note.image, (vesko::IntList{0, 255, 16}));
  EXPECT_EQ(*note.getImage(), QByteArray("\x00\xff\x10", 3));

  EXPECT_TRUE(note.getChecklistItems().empty());
  note.checklist =
      vesko::List{vesko::Map{{"text", "A"}}, vesko::Map{{"text", "B"}, {"isChecked", true}}};
  const std::vector<ChecklistItem> items = note.getChecklistItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "A");
  EXPECT_FALSE(items[0].isChecked);
  EXPECT_TRUE(items[1].isChecked);
  // A missing "isChecked" counts as false, but a missing "text" or one that is not a text throws.
  // Such a list can be assigned freely; the check comes when the items are asked for.
  for (const vesko::Map& bad : {vesko::Map{{"isChecked", true}}, vesko::Map{{"text", 3}}}) {
    note.checklist = vesko::List{bad};
    EXPECT_THROW(note.getChecklistItems(), vesko::TypeError);
  }
}

}  // namespace
