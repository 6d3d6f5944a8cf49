#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <Qt>
#include <memory>
#include <optional>
#include <vector>

#include "control/notes_and_task/note_controller.h"
#include "model/db/note_records.h"
#include "state/controller.h"
#include "widgets/scheduler.h"
#include "widgets/text_editing_controller.h"

// The note editor: the title, the content or the checklist of one note,
// stored in "noteBox" after every change while the title has text, and the
// grid reloaded. A note holding a picture is written at most once per save
// window: the first typed change opens the window and the note is written
// at its end; a change of the checklist or of the picture, leaving the
// editor, closing the application and a change that empties the title
// write a pending save at once. Registered by its screen and removed with
// its route; the note is shared with the grid. UI thread only.
class NoteFormController : public Controller {
  Q_OBJECT

 public:
  static constexpr int kSaveWindowMs = 500;

  // How soon a change is written.
  enum class Timing { typed, now };

  explicit NoteFormController(std::shared_ptr<Note> note);

  static Qt::LayoutDirection getTextDirection(const QString& text);

  void onInit() override;
  // Writes a pending save: leaving the editor must not lose typed text.
  void onClose() override;

  void saveNote(Timing timing = Timing::typed);
  void onChange(Timing timing = Timing::typed);
  void sortChecklist();
  QCoro::Task<> pickImage();

  // The checklist's own changes; each sorts, stores and reloads.
  void setChecked(int index, bool checked);
  void deleteItem(int index);
  // Adds the field's text as an unticked entry; an empty field adds nothing.
  void addItem();

  // Writes a save that waits for the end of its window; nothing otherwise.
  void flushPending();
  bool hasPendingSave() const { return pending_; }
  // Whether typed changes are coalesced: the note holds a picture.
  bool coalesces() const { return note->image.has_value(); }

  std::shared_ptr<NoteBox> _notesBox;
  TextEditingController titleController;
  TextEditingController itemController;
  TextEditingController contentController;
  std::vector<ChecklistItem> checklistItems;
  std::optional<QByteArray> imageBytes;
  std::shared_ptr<Note> note;
  // Runs the end of a save window; tests drive their own time.
  Scheduler scheduler;

 private:
  bool isList() const { return note->type.value_or("") == "list"; }
  void write();
  void endWindow(int window);

  bool pending_ = false;
  bool windowOpen_ = false;
  int window_ = 0;
};
