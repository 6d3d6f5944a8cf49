#include "model/db/note_records.h"

#include "model/db/stored_fields.h"

using stored_fields::optional;
using stored_fields::required;
using stored_fields::writeField;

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
      entry.as<vesko::Map>();  // every entry must be a map
    }
  }
  return note;
}

void NoteAdapter::write(vesko::BinaryWriter& writer, const Note& obj) {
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
