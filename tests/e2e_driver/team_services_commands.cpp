// The driver's verbs for the feedback, the product catalogue and the gallery:
//   teamopens real              hands opened files and addresses to the desktop
//                               (the stand-in xdg-open on the PATH) from now on
//   teampick <a>|<b>|...        answers the next file pick with these files
//   teamcards <list>            the lines of the cards in view of that card list
//                               ("teamcards <list> = a / b ; c / d", "none" without it)
//   teamcardtap <list> <row> [control]
//                               scrolls to the row and clicks, with the mouse, that
//                               control of its card (by name), or the card itself
//   teamwhole <list> <row>      scrolls to the row and says whether every text of its
//                               card is shown whole ("teamwhole <list> <row> yes", else
//                               "... no" and the start of the first text that is cut)
//   teamtab <count>             presses Tab that many times on the main window, once
//                               it is the active one (as a window manager makes the
//                               window a user works in): "teamtab <count>"
//   teamfocus                   the control that holds the keyboard focus, and whether
//                               it shows the focus ring: "teamfocus <name> ringed|plain"
//                               ("none" without a focus)
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <algorithm>

#include "e2e_driver.h"
#include "model/theme/focus_mark.h"
#include "state/file_opener.h"
#include "state/file_picker.h"
#include "view/feedback/feedback_card.h"
#include "view/gallery/gallery_item_card.h"
#include "view/items/product_card.h"
#include "widgets/card_list.h"
#include "widgets/wrapped_text.h"

namespace {

using e2e::report;

void teamOpens(const QString& rest) {
  FileOpener::recordInstead(rest != QLatin1String("real"));
  report("teamopens " + rest);
}

void teamPick(const QString& rest) {
  FilePicker::answerNextMany(rest.split(QLatin1Char('|'), Qt::SkipEmptyParts));
  report("teampick ready");
}

QStringList teamCardLines(QWidget* card) {
  if (auto* feedback = qobject_cast<FeedbackCard*>(card)) {
    QStringList lines = feedback->lines();
    if (auto* all = qobject_cast<FeedbackAllCard*>(card)) {
      lines << "likes " + all->likeButton()->text();
    } else if (auto* own = qobject_cast<FeedbackOwnCard*>(card)) {
      lines << "likes " + own->likesButton()->text();
    }
    return lines;
  }
  if (auto* item = qobject_cast<GalleryItemCard*>(card)) {
    QStringList lines = item->lines();
    for (QAbstractButton* button :
         {item->updateButton(), item->openButton(), item->deleteButton()}) {
      if (button->isVisible()) {
        lines << button->text();
      }
    }
    return lines;
  }
  QStringList texts;
  for (QLabel* label : card->findChildren<QLabel*>()) {
    if (label->isVisible() && !label->text().isEmpty()) {
      texts << label->text();
    }
  }
  return texts;
}

void teamCards(const QString& name) {
  auto* list = e2e::findVisible<CardList>(name);
  if (!list) {
    report("teamcards " + name + " none");
    return;
  }
  QStringList cards;
  const auto [first, last] = list->rowsWithCards();
  for (int row = first; row >= 0 && row <= last; ++row) {
    if (QWidget* card = list->cardForRow(row)) {
      cards << teamCardLines(card).join(" / ");
    }
  }
  report("teamcards " + name + " = " + cards.join(" ; "));
}

// The card of `words` ("<list> <row> [<button>]"), or its button; null with
// what is missing when there is none (yet).
QWidget* tapTarget(const QStringList& words, QString* missing) {
  auto* list = words.size() >= 2 ? e2e::findVisible<CardList>(words[0]) : nullptr;
  if (!list) {
    *missing = "teamcardtap none";
    return nullptr;
  }
  const int row = words[1].toInt();
  list->scrollToRow(row);
  QWidget* card = list->cardForRow(row);
  if (!card) {
    *missing = "teamcardtap no row " + words[1];
    return nullptr;
  }
  if (words.size() < 3) {
    return card;
  }
  auto* button = card->findChild<QWidget*>(words[2]);
  if (!button || !button->isVisible()) {
    *missing = "teamcardtap no button " + words[2];
    return nullptr;
  }
  return button;
}

// A list that is still loading gets its cards a while later: they are waited for.
void teamCardTap(const QString& rest) {
  const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QString missing;
  e2e::whenReady([words, missing]() mutable { return tapTarget(words, &missing) != nullptr; },
                 [words, rest, missing]() mutable {
                   e2e::press(tapTarget(words, &missing), "teamcardtap " + rest);
                 },
                 [words, missing]() mutable {
                   tapTarget(words, &missing);
                   report(missing);
                 });
}

// Keys go to the active window only: the main window is made the active one
// first (a while at most), then the Tabs arrive through the window system.
void tabWhenActive(int count) {
  const auto tab = [count] {
    QWidget* top = e2e::mainWindow();
    if (!top || !top->windowHandle()) {
      report("teamtab none");
      return;
    }
    for (int i = 0; i < count; ++i) {
      QTest::keyClick(top->windowHandle(), Qt::Key_Tab);
    }
    report("teamtab " + QString::number(count));
  };
  e2e::whenReady(
      [] {
        QWidget* top = e2e::mainWindow();
        return !top || !top->windowHandle() || top->isActiveWindow();
      },
      tab, tab);
}

void teamTab(const QString& rest) {
  if (QWidget* top = e2e::mainWindow()) {
    top->activateWindow();
  }
  tabWhenActive(std::max(1, rest.toInt()));
}

void teamFocus(const QString&) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) {
    report("teamfocus none");
    return;
  }
  const auto* mark = qApp->findChild<FocusMark*>();
  const QString name = focus->objectName().isEmpty()
                           ? QString::fromLatin1(focus->metaObject()->className())
                           : focus->objectName();
  report("teamfocus " + name + (mark && mark->marked() == focus ? " ringed" : " plain"));
}

void teamWhole(const QString& rest) {
  const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  auto* list = words.size() == 2 ? e2e::findVisible<CardList>(words[0]) : nullptr;
  const int row = words.value(1).toInt();
  if (list) {
    list->scrollToRow(row);
  }
  QWidget* card = list ? list->cardForRow(row) : nullptr;
  if (!card) {
    report("teamwhole " + rest + " none");
    return;
  }
  const QList<WrappedText*> texts = card->findChildren<WrappedText*>();
  for (WrappedText* text : texts) {
    const QRect place(text->mapTo(list->viewport(), QPoint(0, 0)), text->size());
    // Cut when it has less room than its lines need, or reaches past its card or the view.
    if (text->isVisible() &&
        (text->height() < text->heightForWidth(text->width()) ||
         !card->geometry().contains(place) || !list->viewport()->rect().contains(place))) {
      report("teamwhole " + rest + " no " + text->text().left(30));
      return;
    }
  }
  report("teamwhole " + rest + (texts.isEmpty() ? " no texts" : " yes"));
}

}  // namespace

const e2e::Commands teamServicesCommands{
    {"teamfocus", &teamFocus},     {"teamtab", &teamTab},     {"teamopens", &teamOpens},
    {"teampick", &teamPick},       {"teamcards", &teamCards}, {"teamcardtap", &teamCardTap},
    {"teamwhole", &teamWhole},
};
