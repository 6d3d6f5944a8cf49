/*
 * Fills the editor's fields from one shared note and carries later edits back into it and into the
 * box. A text change runs onChange, which lets saveNote copy the fields into the note and then has
 * the grid reload. saveNote writes at once or, for a typed change to a note with a picture, sets
 * pending_ and leaves the write to the end of the window. Every store goes through write, which
 * clears that flag and sets it again when the put throws.
 */
#include "control/notes_and_task/note_form_controller.h"

#include <QCoreApplication>
#include <algorithm>
#include <iostream>

#include "model/function/text_direction.h"
#include "state/services.h"

NoteFormController::NoteFormController(std::shared_ptr<Note> given)
    : note(std::move(given)), scheduler(timerScheduler(this)) {
  // The note must not be null: it is read from here on without a check.
  titleController.setText(QString::fromStdString(note->title));
  const std::string type = note->type.value_or("");
  if (type == "note" || type == "image") {
    contentController.setText(QString::fromStdString(note->content));
  } else {
    checklistItems = note->getChecklistItems();
  }
  if (type == "image") {
    imageBytes = note->getImage();
  }
  // Connected after the fields are filled: opening a note changes nothing.
  connect(&titleController, &TextEditingController::textChanged, this, [this] { onChange(); });
  connect(&contentController, &TextEditingController::textChanged, this, [this] { onChange(); });
  // The entry field is no part of the note until addItem takes its text, so typing there stores
  // nothing.
  connect(&itemController, &TextEditingController::textChanged, this, [this] { update(); });
  if (QCoreApplication* app = QCoreApplication::instance()) {
    // No window can end once the event loop has stopped, so a waiting save is written here.
    connect(app, &QCoreApplication::aboutToQuit, this, [this] { flushPending(); });
  }
}

Qt::LayoutDirection NoteFormController::getTextDirection(const QString& text) {
  // The leading :: picks the free function; without it the method would call itself without end.
  return ::getTextDirection(text);
}

void NoteFormController::onInit() {
  try {
    _notesBox = NoteController::openNoteBox();
  } catch (const std::exception& error) {
    std::cout << "The box " << NoteController::kBoxName << " cannot be opened: " << error.what()
              << std::endl;
  }
}

void NoteFormController::onClose() {
  if (pending_) {
    flushPending();
    // The grid read the box before this write: without a reload the note
    // stays missing there until the screen is opened again.
    if (auto grid = Services::instance().find<NoteController>()) {
      grid->loadNotes();
    }
  }
}

void NoteFormController::saveNote(Timing timing) {
  if (titleController.text().isEmpty()) {
    // The note still holds the text of the last change with a title.
    flushPending();
    return;
  }
  note->title = titleController.text().toStdString();
  if (isList()) {
    vesko::List entries;
    entries.reserve(checklistItems.size());
    for (const ChecklistItem& item : checklistItems) {
      entries.emplace_back(vesko::Map{{"text", item.text}, {"isChecked", item.isChecked}});
    }
    note->checklist = std::move(entries);
  } else {
    note->content = contentController.text().toStdString();
  }
  // Later typing does not extend the window: changes at 0 and 300 ms are written together at 500
  // ms, and one at 600 ms opens a new window that ends at 1100 ms.
  if (timing == Timing::typed && coalesces()) {
    pending_ = true;
    if (!windowOpen_) {
      windowOpen_ = true;
      const int window = ++window_;
      // Weak, so that a waiting window does not keep a closed editor alive.
      const std::weak_ptr<NoteFormController> weak = self<NoteFormController>();
      scheduler(kSaveWindowMs, [weak, window] {
        if (auto controller = weak.lock()) {
          controller->endWindow(window);
        }
      });
    }
  } else {
    write();
  }
  update();
}

void NoteFormController::endWindow(int window) {
  if (window != window_) {
    return;
  }
  windowOpen_ = false;
  if (pending_) {
    write();
    // The reload in onChange ran before this write, so the grid has to read the box again.
    if (auto grid = Services::instance().find<NoteController>()) {
      grid->loadNotes();
    }
  }
}

void NoteFormController::flushPending() {
  if (pending_) {
    write();
  }
}

void NoteFormController::write() {
  pending_ = false;
  if (!_notesBox || !_notesBox->isOpen() || !note->noteId) {
    return;
  }
  try {
    _notesBox->put(vesko::Key(*note->noteId), note);
  } catch (const std::exception& error) {
    // Kept pending: the next change or leaving the editor tries again.
    pending_ = true;
    std::cout << "The note cannot be saved: " << error.what() << std::endl;
  }
}

void NoteFormController::onChange(Timing timing) {
  saveNote(timing);
  if (auto grid = Services::instance().find<NoteController>()) {
    grid->loadNotes();
  }
}

void NoteFormController::sortChecklist() {
  // Unticked entries come first and each group keeps its order: a ticked, b, c ticked, d becomes
  // b, d, a, c.
  std::stable_sort(
      checklistItems.begin(), checklistItems.end(),
      [](const ChecklistItem& a, const ChecklistItem& b) { return !a.isChecked && b.isChecked; });
  update();
}

void NoteFormController::setChecked(int index, bool checked) {
  if (index < 0 || index >= static_cast<int>(checklistItems.size())) {
    return;
  }
  // The index counts in the order before this call; the sort may move the entry, so an index kept
  // from earlier may then name another one.
  checklistItems[static_cast<std::size_t>(index)].isChecked = checked;
  sortChecklist();
  onChange(Timing::now);
}

void NoteFormController::deleteItem(int index) {
  if (index < 0 || index >= static_cast<int>(checklistItems.size())) {
    return;
  }
  checklistItems.erase(checklistItems.begin() + index);
  sortChecklist();
  onChange(Timing::now);
}

void NoteFormController::addItem() {
  const QString text = itemController.text();
  if (text.isEmpty()) {
    return;
  }
  ChecklistItem item;
  item.text = text.toStdString();
  checklistItems.push_back(std::move(item));
  itemController.clear();
  sortChecklist();
  onChange(Timing::now);
  update();
}

QCoro::Task<> NoteFormController::pickImage() {
  auto self = shared_from_this();
  std::optional<QByteArray> bytes = co_await NoteController::pickPicture(self);
  // The editor may have closed while the picture was being picked; the note is then left as it
  // was.
  if (!bytes || !isLive()) {
    co_return;
  }
  imageBytes = *bytes;
  note->setImage(*bytes);
  saveNote(Timing::now);
}
