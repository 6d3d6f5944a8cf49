#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>

#include "vesko/type_adapter.h"
#include "vesko/value.h"
#include "vesko/vesko_object.h"

// The records of the personal notes, kept on the device in the box "noteBox".
// Shared with the box that holds them; store thread only.

class ChecklistItem;
class QColor;

// Record type 4.
class Note : public vesko::VeskoObject {
 public:
  static constexpr std::uint32_t kDarkColor = 0xFF303030;
  static constexpr std::uint32_t kLightColor = 0xFFFFFFFF;

  // The colour to show the note in: the stored ARGB, else dark grey in the
  // dark theme and white in the light one.
  std::uint32_t color(bool darkTheme) const;
  // Keeps the colour's ARGB (each channel rounded to 0..255); stores nothing.
  void setColor(const QColor& colour);
  // The picture's bytes, or none.
  std::optional<QByteArray> getImage() const;
  // Keeps the picture as its integer list.
  void setImage(const QByteArray& bytes);
  // One entry per checklist map, in order; a missing "isChecked" is unticked.
  // Throws vesko::TypeError when a "text" is missing or not a text.
  std::vector<ChecklistItem> getChecklistItems() const;

  std::string title;
  std::string content;
  vesko::DateTime date{0};
  bool flag = false;
  std::optional<vesko::DateTime> secondDate;
  std::optional<vesko::IntList> image;  // one integer 0..255 per byte of the picture
  std::optional<std::string> type;
  std::optional<std::int64_t> colorArgb;
  std::optional<std::string> noteId;
  std::optional<vesko::List> checklist;  // maps {"text", "isChecked"}
};

// Record type 5: one checklist entry while a note is edited.
class ChecklistItem : public vesko::VeskoObject {
 public:
  std::string text;
  bool isChecked = false;
};

// Record type 1: three texts.
class NotesModel : public vesko::VeskoObject {
 public:
  std::string field0;
  std::string field1;
  std::string field2;
};

// Adapters: equal when of the same class and type id; the hash is the type id's.
template <class Self, class T>
class NoteAdapterBase : public vesko::TypeAdapter<T> {
 public:
  explicit NoteAdapterBase(int typeId) : typeId_(typeId) {}
  int typeId() const override { return typeId_; }
  std::size_t hashCode() const { return std::hash<int>()(typeId_); }
  friend bool operator==(const Self& a, const Self& b) { return a.typeId_ == b.typeId_; }

 private:
  int typeId_;
};

class NoteAdapter : public NoteAdapterBase<NoteAdapter, Note> {
 public:
  explicit NoteAdapter(int typeId = 4) : NoteAdapterBase(typeId) {}
  std::shared_ptr<Note> read(vesko::BinaryReader& reader) override;
  void write(vesko::BinaryWriter& writer, const Note& obj) override;
};

class ChecklistItemAdapter : public NoteAdapterBase<ChecklistItemAdapter, ChecklistItem> {
 public:
  explicit ChecklistItemAdapter(int typeId = 5) : NoteAdapterBase(typeId) {}
  std::shared_ptr<ChecklistItem> read(vesko::BinaryReader& reader) override;
  void write(vesko::BinaryWriter& writer, const ChecklistItem& obj) override;
};

class NotesModelAdapter : public NoteAdapterBase<NotesModelAdapter, NotesModel> {
 public:
  explicit NotesModelAdapter(int typeId = 1) : NoteAdapterBase(typeId) {}
  std::shared_ptr<NotesModel> read(vesko::BinaryReader& reader) override;
  void write(vesko::BinaryWriter& writer, const NotesModel& obj) override;
};
