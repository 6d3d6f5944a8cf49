#pragma once

#include <QPoint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/db/note_records.h"
#include "state/screen.h"

class CustomTextFormField;
class NoteCard;
class NoteController;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class RowMenu;
class StaggeredLayout;
class UnfoldingButton;

// "/NotesScreen", the second tab of the tasks-and-notes screen: the search
// field "Search notes..." with the column button at its end, the notes in a
// staggered grid of one or two columns (or "No Notes Yet" / "Notes Not
// Found"), each card opening the editor on a tap and the note menu on a long
// press or right click, and the "+" button that unfolds into "Image", "List"
// and "Note". Registers NoteController (an already registered one is used).
// Cards are rebuilt only while the grid shows. Owns its children.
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
  QScrollArea* scrollArea() const { return scroll_; }
  StaggeredLayout* gridLayout() const { return grid_; }
  UnfoldingButton* addButton() const { return add_; }
  // The cards shown, in grid order.
  std::vector<NoteCard*> shownCards() const;
  // The open note menu, or null.
  RowMenu* noteMenu() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuildCards();
  void restyle();

  std::shared_ptr<NoteController> controller_;
  CustomTextFormField* search_{};
  QToolButton* columns_{};
  QStackedLayout* stack_{};
  QLabel* empty_{};
  QScrollArea* scroll_{};
  QWidget* gridHost_{};
  StaggeredLayout* grid_{};
  UnfoldingButton* add_{};
  std::unordered_map<const Note*, NoteCard*> cards_;
  int shownRevision_ = -1;
  int shownColumns_ = 0;
};
