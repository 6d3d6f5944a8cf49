#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "model/db/note_records.h"
#include "state/controller.h"
#include "vesko/box.h"
#include "widgets/text_editing_controller.h"

using NoteBox = vesko::BoxImpl<Note>;

// The notes grid ("/NotesScreen"): every note of the box "noteBox", newest
// first, filtered by the search text, in one or two columns (preference
// "axisCount"); creates notes for the editor, changes a note's colour and
// deletes notes. Registered by NotesScreen (an already registered one is
// used, so it outlives a switch of tabs) and removed with its route. The
// notes are shared with the box and the editor. UI thread only.
class NoteController : public Controller {
  Q_OBJECT

 public:
  static constexpr const char* kBoxName = "noteBox";
  static constexpr const char* kAxisKey = "axisCount";

  // The box, opened first when it is not open; throws when it cannot be.
  static std::shared_ptr<NoteBox> openNoteBox();
  // A new note of `type` ("note", "list" or "image") as the grid makes it:
  // "Untitled", empty content, created now, a new id; a checklist (empty)
  // for the plain and list notes, `image` for the image note.
  static std::shared_ptr<Note> newNote(const std::string& type,
                                       std::optional<QByteArray> image = std::nullopt);
  // The whole file of a picked picture; none when the pick is cancelled or
  // the file is refused: larger than a picture may be, or no readable image
  // (told as a snackbar while `owner` is live).
  static QCoro::Task<std::optional<QByteArray>> pickPicture(std::shared_ptr<Controller> owner);
  // Whether the note's title or content holds `text`, both in lower case.
  static bool matches(const Note& note, const QString& text);

  // Reads the column count and takes the box; the grid stays empty when
  // the box cannot be opened or holds what is no note.
  void onInit() override;
  // Says that the notes cannot be read, or, once per damaged box, that some
  // could not be and where the damaged file was kept.
  void onReady() override;

  void loadNotes();
  void searchNotes(const QString& text);
  void setAxixCount(int n);
  // Picks a picture and opens the editor on a new image note with it.
  QCoro::Task<> pickImage();
  // Opens the editor on a new plain or list note.
  void createNote(const std::string& type);
  // Opens the editor on the note.
  void openNote(const std::shared_ptr<Note>& note);
  void deleteNote(const std::shared_ptr<Note>& note);
  // The colour dialog: each colour picked shows at once; "Save" stores it,
  // "Cancel" puts back the colour the note had (none included).
  QCoro::Task<> pickColor(std::shared_ptr<Note> note);
  void saveNoteColor(const std::shared_ptr<Note>& note);

  std::vector<std::shared_ptr<Note>> allNotes;
  std::shared_ptr<NoteBox> _notesBox;
  std::optional<QByteArray> pickedImage;
  std::vector<std::shared_ptr<Note>> filteredNotes;
  TextEditingController searchController;
  int columnCount = 2;

  // Grows whenever `filteredNotes` changed, so that the screen rebuilds its
  // cards only then (a colour shown in passing only repaints them).
  int notesRevision() const { return revision_; }
  // False when the box could not be opened or read: nothing is written to
  // it then, and a new note is refused rather than typed in vain.
  bool notesReadable() const { return readable_; }

 private:
  // Refuses a new note, saying so, while the notes cannot be read.
  bool refusesNewNote();

  int revision_ = 0;
  bool readable_ = true;
};
