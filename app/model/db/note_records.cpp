/*
 * Moves note records between memory and numbered stored fields, and converts a note's colour,
 * picture and checklist for use outside the store. Each read collects the whole field list first
 * and then picks values by number; each write gives a count byte and then that many numbered
 * fields. The numbers therefore have to agree between an adapter's read and write, and the count
 * has to follow any field added or removed.
 */
#include "model/db/note_records.h"

#include <QColor>
#include <algorithm>
#include <cmath>

#include "model/db/stored_fields.h"

using stored_fields::optional;
using stored_fields::required;
using stored_fields::writeField;

std::uint32_t Note::color(bool darkTheme) const {
  if (colorArgb) {
    return static_cast<std::uint32_t>(*colorArgb);
  }
  return darkTheme ? kDarkColor : kLightColor;
}

void Note::setColor(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  const auto channel = [](float value) {
    // Half intensity gives 127.5, rounded to 128. Without the clamp, a value outside 0 to 1 would
    // spill into the bits of the other channels.
    return static_cast<std::uint32_t>(std::clamp(std::lround(value * 255.0f), 0L, 255L));
  };
  // Alpha takes the top byte: opaque red becomes 0xFFFF0000. The parts are unsigned, so widening
  // to 64 bits keeps the stored number positive.
  colorArgb = static_cast<std::int64_t>(channel(rgb.alphaF()) << 24 | channel(rgb.redF()) << 16 |
                                        channel(rgb.greenF()) << 8 | channel(rgb.blueF()));
}

std::optional<QByteArray> Note::getImage() const {
  if (!image) {
    return std::nullopt;
  }
  // Left unfilled because the loop below writes every byte, one per list element.
  QByteArray bytes(static_cast<qsizetype>(image->size()), Qt::Uninitialized);
  char* out = bytes.data();
  for (const std::int64_t value : *image) {
    *out++ = static_cast<char>(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

void Note::setImage(const QByteArray& bytes) {
  vesko::IntList values;
  values.reserve(static_cast<std::size_t>(bytes.size()));
  for (const char byte : bytes) {
    // Plain char may be signed; going through the unsigned byte stores 0xFF as 255, not -1.
    values.push_back(static_cast<std::uint8_t>(byte));
  }
  image = std::move(values);
}

std::vector<ChecklistItem> Note::getChecklistItems() const {
  std::vector<ChecklistItem> items;
  // An absent checklist and an empty one both give an empty result.
  if (!checklist) {
    return items;
  }
  items.reserve(checklist->size());
  for (const vesko::Value& entry : *checklist) {
    const vesko::Map& map = entry.as<vesko::Map>();
    ChecklistItem item;
    const vesko::Value* text = map.find(vesko::Value("text"));
    if (!text) {
      throw vesko::TypeError("a checklist entry has no text");
    }
    item.text = text->as<std::string>();
    const vesko::Value* checked = map.find(vesko::Value("isChecked"));
    // A null is unticked too, and is ruled out before the value is taken as a truth value.
    item.isChecked = checked && !checked->isNull() && checked->as<bool>();
    items.push_back(std::move(item));
  }
  return items;
}

std::shared_ptr<Note> NoteAdapter::read(vesko::BinaryReader& reader) {
  const auto fields = stored_fields::readAll(reader);
  auto note = std::make_shared<Note>();
  note->title = required<std::string>(fields, 0);
  note->content = required<std::string>(fields, 1);
  note->date = required<vesko::DateTime>(fields, 2);
  note->flag = required<bool>(fields, 3);
  note->secondDate = optional<vesko::DateTime>(fields, 4);
  note->image = optional<vesko::IntList>(fields, 5);
  note->type = optional<std::string>(fields, 6);
  note->colorArgb = optional<std::int64_t>(fields, 7);
  note->noteId = optional<std::string>(fields, 8);
  note->checklist = optional<vesko::List>(fields, 9);
  if (note->checklist) {
    for (const vesko::Value& entry : *note->checklist) {
      // The result is dropped; the call is made for its check, so a bad entry fails while the note
      // is read, not later in getChecklistItems.
      entry.as<vesko::Map>();  // every entry must be a map
    }
  }
  return note;
}

void NoteAdapter::write(vesko::BinaryWriter& writer, const Note& obj) {
  // Ten fields follow, numbered 0 to 9; absent optional ones are still passed to writeField.
  writer.writeByte(10);
  writeField(writer, 0, obj.title);
  writeField(writer, 1, obj.content);
  writeField(writer, 2, obj.date);
  writeField(writer, 3, obj.flag);
  writeField(writer, 4, obj.secondDate);
  writeField(writer, 5, obj.image);
  writeField(writer, 6, obj.type);
  writeField(writer, 7, obj.colorArgb);
  writeField(writer, 8, obj.noteId);
  writeField(writer, 9, obj.checklist);
}

std::shared_ptr<ChecklistItem> ChecklistItemAdapter::read(vesko::BinaryReader& reader) {
  const auto fields = stored_fields::readAll(reader);
  auto item = std::make_shared<ChecklistItem>();
  item->text = required<std::string>(fields, 0);
  // Required here, whereas getChecklistItems accepts a checklist map without it.
  item->isChecked = required<bool>(fields, 1);
  return item;
}

void ChecklistItemAdapter::write(vesko::BinaryWriter& writer, const ChecklistItem& obj) {
  writer.writeByte(2);
  writeField(writer, 0, obj.text);
  writeField(writer, 1, obj.isChecked);
}

std::shared_ptr<NotesModel> NotesModelAdapter::read(vesko::BinaryReader& reader) {
  const auto fields = stored_fields::readAll(reader);
  auto model = std::make_shared<NotesModel>();
  model->field0 = required<std::string>(fields, 0);
  model->field1 = required<std::string>(fields, 1);
  model->field2 = required<std::string>(fields, 2);
  return model;
}

void NotesModelAdapter::write(vesko::BinaryWriter& writer, const NotesModel& obj) {
  writer.writeByte(3);
  writeField(writer, 0, obj.field0);
  writeField(writer, 1, obj.field1);
  writeField(writer, 2, obj.field2);
}
