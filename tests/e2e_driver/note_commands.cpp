// The driver's verbs for the personal notes:
//   notecards                  reports the grid's cards in grid order, each its texts joined by
//                              " | " and its stored colour (" @ffff0000", " @none"), the cards
//                              joined by " || " ("notecards ...")
//   notecolumns                reports the grid's column count
//   notetype <objectName> <t>  types <t> by key presses at the end of that field (a line or a
//                              page of text)
//   notemenu <title> <entry>   opens the note menu of the card whose first line is <title> and
//                              chooses <entry> ("Change Color", "Edit Note", "Delete Note")
//   notecolor <#aarrggbb>      picks that colour in the open colour dialog
//   notecheck <text>           ticks or unticks the checklist entry <text> in the editor
//   noteeditor                 reports the editor on top: its type and app bar title, or none
//   notepicture <title>        reports the size of the picture kept by the card whose first
//                              line is <title> and by the editor on top ("notepicture card
//                              <w>x<h> editor <w>x<h>", "none" for each not shown)
#include <QCheckBox>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "control/notes_and_task/note_controller.h"
#include "control/notes_and_task/note_form_controller.h"
#include "e2e_driver.h"
#include "model/design/my_app_bar.h"
#include "model/design/row_menu.h"
#include "view/note_task/note_card.h"
#include "view/note_task/note_detail_screen.h"
#include "view/note_task/notes_screen.h"
#include "widgets/staggered_layout.h"

namespace {

NotesScreen* shownNotes() {
  return e2e::findVisible<NotesScreen>(QStringLiteral("notesScreen"));
}

NoteCard* noteCardTitled(const QString& title) {
  NotesScreen* grid = shownNotes();
  for (NoteCard* card : grid ? grid->shownCards() : std::vector<NoteCard*>{}) {
    if (card->shownTexts().value(0) == title) {
      return card;
    }
  }
  return nullptr;
}

void reportNoteCards(const QString&) {
  NotesScreen* grid = shownNotes();
  if (!grid) {
    e2e::report("notecards none");
    return;
  }
  QStringList cards;
  for (NoteCard* card : grid->shownCards()) {
    const std::optional<std::int64_t>& colour = card->note()->colorArgb;
    cards << card->shownTexts().join(" | ") + " @" +
                 (colour ? QString::number(static_cast<quint32>(*colour), 16) : QString("none"));
  }
  e2e::report("notecards " + cards.join(" || "));
}

void reportNoteColumns(const QString&) {
  NotesScreen* grid = shownNotes();
  e2e::report("notecolumns " + (grid ? QString::number(grid->columnCount()) : QString("none")));
}

void typeIntoNote(const QString& rest) {
  const QString name = rest.section(QLatin1Char(' '), 0, 0);
  const QString text = rest.section(QLatin1Char(' '), 1);
  QWidget* field = e2e::findVisible<QPlainTextEdit>(name);
  if (!field) {
    field = e2e::findVisible<QLineEdit>(name);
  }
  if (!field) {
    e2e::report("no field " + name);
    return;
  }
  field->setFocus();
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QCoreApplication::sendEvent(field, &end);
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(field, &press);
  }
  e2e::report("notetyped " + name);
}

void chooseNoteMenu(const QString& rest) {
  for (const char* entry : {"Change Color", "Edit Note", "Delete Note"}) {
    const QString wanted = QString::fromLatin1(entry);
    if (!rest.endsWith(" " + wanted)) {
      continue;
    }
    const QString title = rest.left(rest.size() - wanted.size() - 1);
    NoteCard* card = noteCardTitled(title);
    if (!card) {
      e2e::report("no note " + title);
      return;
    }
    shownNotes()->showNoteMenu(card->note(), card->mapToGlobal(card->rect().center()));
    RowMenu* menu = shownNotes()->noteMenu();
    for (QAction* action : menu ? menu->actions() : QList<QAction*>{}) {
      if (action->text() == wanted) {
        e2e::press(menu, "notemenu " + wanted, menu->actionGeometry(action).center());
        return;
      }
    }
  }
  e2e::report("notemenu none");
}

void pickNoteColour(const QString& rest) {
  auto* picker = e2e::findVisible<QColorDialog>(QStringLiteral("noteColorPicker"));
  if (!picker) {
    e2e::report("notecolor none");
    return;
  }
  picker->setCurrentColor(QColor::fromString(rest.trimmed()));
  e2e::report("notecolor " + rest.trimmed());
}

void checkNoteEntry(const QString& text) {
  for (QWidget* row : e2e::mainWindow()->findChildren<QWidget*>(QStringLiteral("noteItemRow"))) {
    auto* label = row->findChild<QLabel*>(QStringLiteral("noteItemText"));
    if (row->isVisible() && label && label->text() == text) {
      e2e::press(row->findChild<QCheckBox*>(), "notechecked " + text);
      return;
    }
  }
  e2e::report("no entry " + text);
}

void reportNoteEditor(const QString&) {
  auto* screen = e2e::findVisible<NoteDetailScreen>(QStringLiteral("NoteDetailScreen"));
  if (!screen) {
    e2e::report("noteeditor none");
    return;
  }
  e2e::report("noteeditor " +
              QString::fromStdString(screen->controller()->note->type.value_or("")) + " " +
              screen->appBar()->titleLabel()->text());
}

void reportNotePicture(const QString& title) {
  const auto size = [](const QPixmap& picture) {
    return picture.isNull() ? QStringLiteral("none")
                            : QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height());
  };
  NoteCard* card = noteCardTitled(title.trimmed());
  auto* screen = e2e::findVisible<NoteDetailScreen>(QStringLiteral("NoteDetailScreen"));
  e2e::report(
      "notepicture card " + (card ? size(card->picture()) : QStringLiteral("none")) + " editor " +
      (screen && screen->picture() ? size(screen->picture()->pixmap()) : QStringLiteral("none")));
}

const e2e::Commands noteCommands{
    {"notepicture", &reportNotePicture}, {"notecards", &reportNoteCards},
    {"notecolumns", &reportNoteColumns}, {"notetype", &typeIntoNote},
    {"notemenu", &chooseNoteMenu},       {"notecolor", &pickNoteColour},
    {"notecheck", &checkNoteEntry},      {"noteeditor", &reportNoteEditor},
};

}  // namespace
