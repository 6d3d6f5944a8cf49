/*
 * Manages the notes grid: it opens the box, keeps a sorted copy of its notes in allNotes and the
 * visible part in filteredNotes, and reports changes through update. onInit must open the box
 * before loadNotes can fill the lists. If opening or reading fails, readable_ turns false, and
 * createNote and pickImage then refuse new notes. Those two only build a note and hand it to the
 * editor; deleteNote and saveNoteColor are what write to the box here.
 */
#include "control/notes_and_task/note_controller.h"

#include <QColor>
#include <QDateTime>
#include <QUuid>
#include <algorithm>
#include <functional>
#include <iostream>

#include "control/my_service.h"
#include "control/pick_pictures.h"
#include "model/db/damaged_box.h"
#include "model/design/dialogs.h"
#include "model/function/snack_exception.h"
#include "services/answer_limits.h"
#include "services/preferences.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/file_picker.h"
#include "state/services.h"
#include "state/session.h"
#include "vesko/vesko.h"
#include "view/note_task/note_color_dialog.h"
#include "view/note_task/note_detail_screen.h"
#include "widgets/picture_decoder.h"

std::shared_ptr<NoteBox> NoteController::openNoteBox() {
  return openOwnBox<Note>(kBoxName);
}

// The note exists only in memory after this. One with a picture gets no checklist; one without
// gets an empty list.
std::shared_ptr<Note> NoteController::newNote(const std::string& type,
                                              std::optional<QByteArray> image) {
  auto note = std::make_shared<Note>();
  note->title = "Untitled";
  note->date = vesko::DateTime(QDateTime::currentMSecsSinceEpoch());
  note->flag = false;
  note->type = type;
  note->noteId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  if (image) {
    note->setImage(*image);
  } else {
    note->checklist = vesko::List();
  }
  return note;
}

bool NoteController::matches(const Note& note, const QString& text) {
  // Both sides are lowered, so "MILK" finds "milk" in the title or the content.
  const QString wanted = text.toLower();
  return QString::fromStdString(note.title).toLower().contains(wanted) ||
         QString::fromStdString(note.content).toLower().contains(wanted);
}

void NoteController::onInit() {
  const std::optional<qint64> stored =
      Services::instance().get<MyService>()->prefs().getInt(QString::fromLatin1(kAxisKey));
  // Just a stored 1 gives one column; a missing value or any other number gives two.
  columnCount = stored == 1 ? 1 : 2;
  try {
    _notesBox = openNoteBox();
  } catch (const std::exception& error) {
    std::cout << "The box " << kBoxName << " cannot be opened: " << error.what() << std::endl;
    // The failure is only recorded here; onReady passes it on to the user.
    _notesBox.reset();
    readable_ = false;
    update();
    return;
  }
  loadNotes();
}

void NoteController::onReady() {
  if (!isLive()) {
    return;
  }
  tellBoxTrouble({QStringLiteral("note"), QStringLiteral("notes")}, readable_, _notesBox);
}

void NoteController::loadNotes() {
  allNotes.clear();
  // Without an open box the lists end up empty, but the screen is still updated.
  if (_notesBox && _notesBox->isOpen()) {
    allNotes.reserve(_notesBox->length());
    try {
      for (const std::shared_ptr<Note>& note : _notesBox->values()) {
        if (note) {
          allNotes.push_back(note);
        }
      }
    } catch (const std::exception& error) {
      // A record of another kind: nothing is shown, and nothing written over
      // what a later version may still read.
      std::cout << "The box " << kBoxName << " cannot be read: " << error.what() << std::endl;
      // Drops the notes read before the exception, so half a box is not taken for the whole.
      allNotes.clear();
      _notesBox.reset();
      readable_ = false;
    }
  }
  // Newest first; notes with equal times keep the order in which the box gave them.
  std::stable_sort(allNotes.begin(), allNotes.end(), [](const auto& a, const auto& b) {
    return a->date.millisecondsSinceEpoch() > b->date.millisecondsSinceEpoch();
  });
  // Every reload shows all notes again, so an earlier search no longer applies.
  filteredNotes = allNotes;
  ++revision_;
  update();
}

void NoteController::searchNotes(const QString& text) {
  if (text.isEmpty()) {
    filteredNotes = allNotes;
  } else {
    filteredNotes.clear();
    for (const std::shared_ptr<Note>& note : allNotes) {
      if (matches(*note, text)) {
        filteredNotes.push_back(note);
      }
    }
  }
  ++revision_;
  update();
}

void NoteController::setAxixCount(int n) {
  columnCount = n;
  // The column count changes in any case, but it is stored only while the controller is live.
  if (isLive()) {
    Services::instance().get<MyService>()->prefs().setInt(QString::fromLatin1(kAxisKey), n);
  }
  update();
}

// Yields the file's bytes once size, reading and decoding have all passed, and nothing after a
// cancel or a refusal. The owner only decides whether a refusal is still shown.
QCoro::Task<std::optional<QByteArray>> NoteController::pickPicture(
    std::shared_ptr<Controller> owner) {
  std::optional<PickedFile> picked;
  FilePickOptions options{.title = QStringLiteral("Pick an image"),
                          .nameFilter = pictureNameFilter()};
  const auto refuse = [&owner](const QString& why) {
    if (owner && owner->isLive()) {
      snackException(why);
    }
  };
  const QString unreadable = QStringLiteral("The file is not a readable image.");
  try {
    picked = co_await FilePicker::pickFile(std::move(options));
  } catch (...) {
    // The end of a session is not a picture problem, so it goes on to the caller instead of
    // becoming a message.
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
    std::cout << "The picture cannot be read: " << errorText(std::current_exception()).toStdString()
              << std::endl;
    refuse(unreadable);
    co_return std::nullopt;
  }
  if (!picked) {
    co_return std::nullopt;
  }
  // The note keeps the whole file, eight bytes a byte, in a box read whole
  // at every start: a film picked by mistake would swell it for good.
  const qint64 limit = AnswerLimits::current().pictureBytes;
  // Checked before reading, so an oversized file is not pulled into memory. A file of exactly the
  // limit passes.
  if (picked->size > limit) {
    refuse(QStringLiteral("The size of the image should be less than %1 MB.")
               .arg(limit / (1024 * 1024)));
    co_return std::nullopt;
  }
  QByteArray bytes = picked->readStream ? picked->readStream->readAll() : QByteArray();
  // Catches a read that stopped early, and a missing stream whose file claims a size above zero.
  if (bytes.size() != picked->size) {
    std::cout << "The picture " << picked->name.toStdString() << " cannot be read" << std::endl;
    refuse(unreadable);
    co_return std::nullopt;
  }
  // Decoded as the editor shows it, off the UI thread: a picture whose header
  // reads but whose data does not (a PNG cut short) is no note.
  const PictureDecoder::Result decoded =
      co_await PictureDecoder::decodeApart(bytes, {QSize(800, 240), Qt::KeepAspectRatio});
  if (decoded.image.isNull()) {
    refuse(unreadable);
    co_return std::nullopt;
  }
  // Returns the original bytes; the reduced decoding served only as a test.
  co_return bytes;
}

bool NoteController::refusesNewNote() {
  if (readable_) {
    return false;
  }
  if (isLive()) {
    snackException(QStringLiteral("The note cannot be saved."));
  }
  return true;
}

QCoro::Task<> NoteController::pickImage() {
  auto self = shared_from_this();
  // Asked before the picker opens, so the user does not choose a picture that could not be kept.
  if (refusesNewNote()) {
    co_return;
  }
  std::optional<QByteArray> bytes = co_await pickPicture(self);
  // Tested again because the screen may have closed while the picker was open.
  if (!bytes || !isLive()) {
    co_return;
  }
  pickedImage = std::move(bytes);
  openNote(newNote("image", pickedImage));
}

void NoteController::createNote(const std::string& type) {
  if (!refusesNewNote()) {
    openNote(newNote(type));
  }
}

void NoteController::openNote(const std::shared_ptr<Note>& note) {
  if (isLive() && note) {
    showNoteEditor(note);
  }
}

void NoteController::deleteNote(const std::shared_ptr<Note>& note) {
  if (_notesBox && note && note->noteId) {
    try {
      _notesBox->delete_(vesko::Key(*note->noteId));
    } catch (const std::exception& error) {
      std::cout << "The note cannot be deleted: " << error.what() << std::endl;
    }
  }
  // Runs after a failed deletion too, so the grid shows what the box really holds.
  loadNotes();
}

QCoro::Task<> NoteController::pickColor(std::shared_ptr<Note> note) {
  auto self = shared_from_this();
  if (!note || !isLive()) {
    co_return;
  }
  // Kept as an optional, so cancelling can also restore the state of having no colour of its own.
  const std::optional<std::int64_t> before = note->colorArgb;
  const std::weak_ptr<NoteController> weak = this->self<NoteController>();
  // Built before the await: g++ 12 mishandles temporaries in an awaited call.
  const QColor initial = QColor::fromRgba(note->color(Appearance::instance().isDark()));
  // Each pick changes the note at once, as a preview in the grid. The weak pointer keeps the
  // callback from prolonging the controller's life, while the note itself is held.
  std::function<void(const QColor&)> onPicked = [weak, note](const QColor& colour) {
    note->setColor(colour);
    if (auto controller = weak.lock()) {
      controller->update();
    }
  };
  const bool saved = co_await pickNoteColor(initial, std::move(onPicked));
  if (saved && isLive()) {
    saveNoteColor(note);
  } else {
    // Cancelled (or the grid went meanwhile): the note keeps what it had.
    note->colorArgb = before;
    update();
  }
}

void NoteController::saveNoteColor(const std::shared_ptr<Note>& note) {
  if (!_notesBox || !note || !note->noteId) {
    return;
  }
  const vesko::Key key(*note->noteId);
  // put would add a missing key, so a note deleted meanwhile would come back and an unsaved one
  // would be stored early.
  if (!_notesBox->containsKey(key)) {
    return;
  }
  try {
    _notesBox->put(key, note);
  } catch (const std::exception& error) {
    std::cout << "The colour cannot be saved: " << error.what() << std::endl;
  }
  update();
}
