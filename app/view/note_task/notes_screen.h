#pragma once

#include <QPoint>
#include <memory>
#include <vector>

#include "model/db/note_records.h"
#include "state/screen.h"

class CardList;
class CustomTextFormField;
class NoteCard;
class NoteController;
class QLabel;
class QStackedLayout;
class QToolButton;
class RowMenu;
class UnfoldingButton;

// "/NotesScreen", the second tab of the tasks-and-notes screen: the search
// field "Search notes..." with the column button at its end, the notes in a
// staggered grid of one or two columns (or "No Notes Yet" / "Notes Not
// Found"), each card opening the editor on a tap and the note menu on a long
// press or right click, and the "+" button that unfolds into "Image", "List"
// and "Note". Only the cards in and around the view exist, refilled as the
// grid scrolls; the last one can be scrolled out from under "+". Registers
// NoteController (an already registered one is used). The cards follow the
// notes only while the grid shows. Owns its children.
class NotesScreen : public Screen {
  Q_OBJECT

 public:
  explicit NotesScreen(QWidget* parent = nullptr);

  void refresh() override;

  // The note menu at `globalPosition`: "Change Color", "Edit Note", "Delete Note".
  void showNoteMenu(const std::shared_ptr<Note>& note, QPoint globalPosition);

  const std::shared_ptr<NoteController>& controller() const { return controller_; }
  CustomTextFormField* searchField() const { return search_; }
  QToolButton* columnButton() const { return columns_; }
  QLabel* emptyText() const { return empty_; }
  CardList* grid() const { return grid_; }
  int columnCount() const;
  UnfoldingButton* addButton() const { return add_; }
  // The cards that exist now, in grid order.
  std::vector<NoteCard*> shownCards() const;
  // The open note menu, or null.
  RowMenu* noteMenu() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildCard(QWidget* parent);
  void restyle();

  std::shared_ptr<NoteController> controller_;
  CustomTextFormField* search_{};
  QToolButton* columns_{};
  QStackedLayout* stack_{};
  QLabel* empty_{};
  CardList* grid_{};
  NoteCard* measure_{};
  UnfoldingButton* add_{};
  int shownRevision_ = -1;
  int shownColumns_ = 0;
};
