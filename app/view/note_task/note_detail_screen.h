#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>
#include <memory>

#include "model/db/note_records.h"
#include "state/screen.h"
#include "widgets/picture_decoder.h"

class CustomTextFormField;
class MyAppBar;
class NoteFormController;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The note editor, pushed over the whole application without a route name:
// the app bar with the title the note had when it opened ("No Title" when
// empty) and no actions, on the note's colour; then for an "image" note the
// picture (or a button that picks one), the title and the content; for a
// "note" note the title and the content; for any other type the title, the
// checklist and "Add Checklist Item". Registers a new NoteFormController
// for its route. Owns its children.
class NoteDetailScreen : public Screen {
  Q_OBJECT

 public:
  explicit NoteDetailScreen(std::shared_ptr<Note> note, QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<NoteFormController>& controller() const { return controller_; }
  MyAppBar* appBar() const { return appBar_; }
  CustomTextFormField* titleField() const { return title_; }
  CustomTextFormField* contentField() const { return content_; }  // null for a list
  CustomTextFormField* itemField() const { return item_; }        // null unless a list
  QToolButton* addItemButton() const { return addItem_; }
  QLabel* picture() const { return picture_; }              // null unless an image note
  QToolButton* pickButton() const { return pickPicture_; }  // null unless an image note
  // The checklist's rows, in order.
  const QList<QWidget*>& checklistRows() const { return rows_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuildChecklist();
  // Asks for the picture at the page's width (off the UI thread).
  void showPicture();
  void setPicture(QPixmap picture);
  void restyle();

  std::shared_ptr<NoteFormController> controller_;
  MyAppBar* appBar_{};
  QScrollArea* scroll_{};
  CustomTextFormField* title_{};
  CustomTextFormField* content_{};
  CustomTextFormField* item_{};
  QToolButton* addItem_{};
  QLabel* picture_{};
  QToolButton* pickPicture_{};
  QWidget* checklist_{};
  QVBoxLayout* checklistColumn_{};
  QList<QWidget*> rows_;
  QString shownChecklist_;
  int shownPictureWidth_ = -1;
  qsizetype shownPictureSize_ = -1;
  QSize pictureNatural_;  // from the picture's header; invalid for no picture
  std::uint64_t pictureAsked_ = 0;
  PictureDecoder::Wanted pictureWanted_;
};

// Opens the editor on `note` over the root navigator.
void showNoteEditor(std::shared_ptr<Note> note);
