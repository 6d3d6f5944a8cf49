/*
 * Lays out the notes page: a search field with a column button in it, a staggered grid of
 * NoteCards or a line saying there is none, and a floating button that adds notes. Clicks,
 * searches and menu choices go to the NoteController; refresh() carries its column count, its
 * filtered notes and their revision back to the widgets. The grid asks for heights and contents by
 * row number through callbacks that index filteredNotes, so its count has to follow that list. One
 * hidden card, measure_, does the measuring.
 */
#include "view/note_task/notes_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "control/notes_and_task/note_controller.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/floating_place.h"
#include "model/design/row_menu.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/services.h"
#include "view/note_task/note_card.h"
#include "widgets/card_list.h"
#include "widgets/unfolding_button.h"

namespace {

constexpr int kNoteGridSpacing = 10;
constexpr int kColumnFadeMs = 300;

FontGlyph noteListGlyph() {
  return AppIcons::solid(0xF03A, QStringLiteral("\u2630"));
}
FontGlyph noteGridGlyph() {
  return AppIcons::solid(0xF00A, QStringLiteral("\u25A6"));
}

// The column button: a list icon while two columns show, a grid icon
// otherwise, cross-fading when the count changes.
class NoteColumnButton : public QToolButton {
 public:
  explicit NoteColumnButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("noteColumns"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(32, 32);
    setAutoRaise(true);
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(kColumnFadeMs);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  }

  // Shows the icon for `twoColumns`; fades when it was showing the other.
  void show(bool twoColumns, const QColor& ink) {
    // Taken before the early return, so a change of theme recolours the icon without a fade.
    ink_ = ink;
    // twoColumns_ starts out true, so shown_ is what lets a first call with true through to set
    // the property.
    if (twoColumns == twoColumns_ && shown_) {
      update();
      return;
    }
    // The first icon appears at once; there is no earlier one to fade from.
    const bool animate = shown_;
    shown_ = true;
    twoColumns_ = twoColumns;
    setProperty("glyph", twoColumns ? "list" : "grid");
    if (animate) {
      fade_->stop();
      fade_->start();
    }
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Outside a fade the current icon is opaque. 75 ms into the 300 the value is 0.25: the old
    // icon is drawn at 0.75 and the new one over it at 0.25.
    const qreal shown =
        fade_->state() == QAbstractAnimation::Running ? fade_->currentValue().toReal() : 1.0;
    const QRect box((width() - 24) / 2, (height() - 24) / 2, 24, 24);
    // The icon stands for the layout a click leads to: with two columns the click handler sets
    // one, shown as a list.
    const FontGlyph now = twoColumns_ ? noteListGlyph() : noteGridGlyph();
    const FontGlyph before = twoColumns_ ? noteGridGlyph() : noteListGlyph();
    if (shown < 1.0) {
      painter.setOpacity(1.0 - shown);
      painter.drawPixmap(box, glyphPixmap(before, ink_, 24));
    }
    painter.setOpacity(shown);
    painter.drawPixmap(box, glyphPixmap(now, ink_, 24));
  }

 private:
  QVariantAnimation* fade_{};
  QColor ink_{Qt::black};
  bool twoColumns_ = true;
  bool shown_ = false;
};

}  // namespace

NotesScreen::NotesScreen(QWidget* parent)
    : Screen(parent), controller_(Services::instance().put(std::make_shared<NoteController>())) {
  setObjectName(QStringLiteral("notesScreen"));
  setAutoFillBackground(true);
  follow(controller_);
  NoteController* con = controller_.get();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* columnsButton = new NoteColumnButton(nullptr);
  columns_ = columnsButton;
  connect(columns_, &QToolButton::clicked, this,
          [con] { con->setAxixCount(con->columnCount == 1 ? 2 : 1); });
  search_ = new CustomTextFormField({.controller = &con->searchController,
                                     .hintText = QStringLiteral("Search notes..."),
                                     .prefixIcon = AppIcons::magnifier(),
                                     .suffixIcon = columns_,
                                     .maxLines = 1,
                                     // finds the "&" that the notes keep
                                     .inputFormatters = std::vector<TextInputFormatter>{},
                                     .spacing = QMargins(12, 10, 12, 6)},
                                    this);
  search_->lineEdit()->setObjectName(QStringLiteral("noteSearch"));
  connect(&con->searchController, &TextEditingController::textChanged, this,
          [con](const QString& text) { con->searchNotes(text); });
  column->addWidget(search_);

  auto* body = new QWidget(this);
  stack_ = new QStackedLayout(body);
  empty_ = new QLabel(body);
  empty_->setObjectName(QStringLiteral("notesEmpty"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setTextFormat(Qt::PlainText);
  // Only measured: the cards take the heights this one takes.
  measure_ = new NoteCard(nullptr, this);
  measure_->hide();
  CardList::Layout look;
  look.mode = CardList::Mode::staggered;
  look.columns = con->columnCount;
  look.spacing = kNoteGridSpacing;
  // The list keeps the room under "+" itself.
  look.margins = QMargins(12, 4, 12, 0);
  look.rowHeightOf = [this](int row, int width) {
    // A picture adds a fixed height to a card, so the answer is right even before the picture is
    // decoded. at() throws for a row beyond the list.
    measure_->setNote(controller_->filteredNotes.at(static_cast<std::size_t>(row)));
    return measure_->heightForWidth(width);
  };
  // Matches the layout about to be given to the grid, so the first refresh() does not apply it a
  // second time.
  shownColumns_ = con->columnCount;
  grid_ = new CardList(
      look, [this](QWidget* parent) { return buildCard(parent); },
      [this](QWidget* slot, int row) {
        // The slot is a widget that buildCard() returned, with one card inside; giving that card
        // another note is what fills the row.
        slot->findChild<NoteCard*>()->setNote(
            controller_->filteredNotes.at(static_cast<std::size_t>(row)));
      },
      body);
  grid_->setObjectName(QStringLiteral("notesScroll"));
  stack_->addWidget(empty_);
  stack_->addWidget(grid_);
  column->addWidget(body, 1);

  // Weak, so the button's actions do not keep the controller alive; when it is gone they do
  // nothing.
  const std::weak_ptr<NoteController> weak = controller_;
  add_ = new UnfoldingButton(
      AppIcons::plus(), AppIcons::xmark(),
      {{QStringLiteral("Image"), AppIcons::solid(0xF03E, QStringLiteral("\u25A3")),
        [weak] {
          if (auto controller = weak.lock()) {
            detach(controller->pickImage());
          }
        },
        QStringLiteral("addImageNote")},
       {QStringLiteral("List"), AppIcons::solid(0xF0AE, QStringLiteral("\u2611")),
        [weak] {
          if (auto controller = weak.lock()) {
            controller->createNote("list");
          }
        },
        QStringLiteral("addListNote")},
       {QStringLiteral("Note"), AppIcons::solid(0xF249, QStringLiteral("\u270E")),
        [weak] {
          if (auto controller = weak.lock()) {
            controller->createNote("note");
          }
        },
        QStringLiteral("addPlainNote")}},
      this);
  add_->setObjectName(QStringLiteral("addNote"));
  add_->mainButton()->setObjectName(QStringLiteral("addNoteButton"));
  floatAtBottomRight(add_);

  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
  refresh();
}

void NotesScreen::restyle() {
  const bool dark = Appearance::instance().isDark();
  fontStyle15Grey().applyTo(empty_);
  add_->setLook({AppColor::peach, Qt::black, dark ? QColor(0x42, 0x42, 0x42) : QColor(Qt::white),
                 dark ? QColor(Qt::white) : QColor(0x21, 0x21, 0x21)});
  // The cards look up the theme while painting, so a repaint recolours them.
  for (NoteCard* card : shownCards()) {
    card->update();
  }
  // The cast holds because the constructor puts a NoteColumnButton into columns_. show() here is
  // that class's own method, not QWidget::show().
  static_cast<NoteColumnButton*>(columns_)->show(controller_->columnCount == 2,
                                                 dark ? AppColor::peach : QColor(Qt::black));
}

void NotesScreen::showEvent(QShowEvent* event) {
  Screen::showEvent(event);
  // Catches up on changes that refresh() left for later while the page was hidden.
  refresh();
}

void NotesScreen::refresh() {
  const NoteController& con = *controller_;
  const bool none = con.filteredNotes.empty();
  // An empty grid has two meanings: without search text there are no notes to show, with one
  // nothing matched.
  empty_->setText(con.searchController.text().isEmpty() ? QStringLiteral("No Notes Yet")
                                                        : QStringLiteral("Notes Not Found"));
  // The cast gives both arms of the conditional a common type, which QLabel* and the grid's
  // pointer lack.
  stack_->setCurrentWidget(none ? static_cast<QWidget*>(empty_) : grid_);
  const bool dark = Appearance::instance().isDark();
  static_cast<NoteColumnButton*>(columns_)->show(con.columnCount == 2,
                                                 dark ? AppColor::peach : QColor(Qt::black));
  if (con.columnCount != shownColumns_) {
    shownColumns_ = con.columnCount;
    // Starts from the grid's present layout, so the spacing, margins and height callback are kept
    // while the column count changes.
    CardList::Layout look = grid_->layoutSpec();
    look.columns = con.columnCount;
    grid_->setLayoutSpec(look);
  }
  // Hidden under the editor, the grid waits until it shows again; a change
  // may have been to any note, so the rows near the view are measured again.
  if (isVisible() && con.notesRevision() != shownRevision_) {
    // Noted just when the grid is really filled; recorded while hidden, the change would pass for
    // shown and the refresh from showEvent() would miss it.
    shownRevision_ = con.notesRevision();
    // First the count, so that the rows asked for during the refill exist in filteredNotes.
    grid_->setCount(static_cast<int>(con.filteredNotes.size()));
    grid_->refill();
  }
  for (NoteCard* card : shownCards()) {
    card->update();  // a colour picked in passing
  }
}

int NotesScreen::columnCount() const {
  return grid_->layoutSpec().columns;
}

QWidget* NotesScreen::buildCard(QWidget* parent) {
  // The card takes its own presses (a tap, a press held, a right click): the
  // slot around it is what the list places.
  auto* slot = new QWidget(parent);
  auto* fill = new QVBoxLayout(slot);
  fill->setContentsMargins(0, 0, 0, 0);
  auto* card = new NoteCard(nullptr, slot);
  fill->addWidget(card);
  // Reads the note at the time of the tap, since the grid's fill callback can give this card
  // another note after it is built.
  connect(card, &NoteCard::tapped, this, [this, card] { controller_->openNote(card->note()); });
  connect(card, &NoteCard::menuRequested, this,
          [this, card](QPoint at) { showNoteMenu(card->note(), at); });
  return slot;
}

std::vector<NoteCard*> NotesScreen::shownCards() const {
  std::vector<NoteCard*> shown;
  // A negative first row means no cards, and the loop then does not start.
  const auto [first, last] = grid_->rowsWithCards();
  for (int row = first; row >= 0 && row <= last; ++row) {
    shown.push_back(grid_->cardForRow(row)->findChild<NoteCard*>());
  }
  return shown;
}

RowMenu* NotesScreen::noteMenu() const {
  for (RowMenu* menu : findChildren<RowMenu*>()) {
    // A closed menu can remain a child until its delayed deletion runs, so only a visible one
    // counts.
    if (menu->isVisible()) {
      return menu;
    }
  }
  return nullptr;
}

void NotesScreen::showNoteMenu(const std::shared_ptr<Note>& note, QPoint globalPosition) {
  if (!note) {
    return;
  }
  auto* menu = new RowMenu(this);
  menu->setObjectName(QStringLiteral("noteMenu"));
  // popup() below returns at once, so the menu lives on the heap and deletes itself when closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QColor ink = Appearance::instance().isDark() ? QColor(Qt::white) : QColor(Qt::black);
  menu->addEntry(QStringLiteral("Change Color"), QStringLiteral("color"),
                 AppIcons::solid(0xF53F, QStringLiteral("\u25D0")), ink);
  menu->addEntry(QStringLiteral("Edit Note"), QStringLiteral("edit"),
                 AppIcons::solid(0xF304, QStringLiteral("\u270E")), ink);
  menu->addRedEntry(QStringLiteral("Delete Note"), QStringLiteral("delete"),
                    AppIcons::solid(0xF1F8, QStringLiteral("\u2716")));
  const std::weak_ptr<NoteController> weak = controller_;
  // Holds its own pointer to the note: by the time an entry is chosen the card may show another
  // one, and the reference passed in is out of scope.
  connect(menu, &QMenu::triggered, this, [weak, note](QAction* action) {
    auto controller = weak.lock();
    if (!controller) {
      return;
    }
    const QString value = action->data().toString();
    // These strings must match the second arguments given to the entries above.
    if (value == QLatin1String("color")) {
      detach(controller->pickColor(note));
    } else if (value == QLatin1String("edit")) {
      controller->openNote(note);
    } else if (value == QLatin1String("delete")) {
      controller->deleteNote(note);
    }
  });
  menu->popup(globalPosition);
}
