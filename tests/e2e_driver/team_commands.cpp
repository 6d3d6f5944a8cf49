// The driver's verbs for the team services (leave, needs, announcements):
//   teamneeds                  the needs cards on show: "teamneeds <title> # <button> | ..."
//                              ("teamneeds none" without any); line breaks as "/"
//   teamneedpress <row>        presses the button of the needs card of that row
//   teamanns                   the announcement cards: "teamanns <title>: <description>
//                              [out of date] | ..."
//   teamannpress <row> <edit|delete>  presses that button of the card of that row
//   teamannshow <row>          scrolls the announcement list until that card shows
//   teaminbox                  the inbox's items: "teaminbox <title>: <content> | ..."
// The leave grid, its menu, the forms and the dialogs use the shared verbs
// (grid, gridtap, menuchoose, type, date, droppick, write, click, dialog).
#include <QLabel>
#include <QPushButton>

#include "control/notification/notification_con.h"
#include "e2e_driver.h"
#include "model/design/button_download.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/annoucements/ann_card.h"
#include "view/annoucements/ann_page_view.h"
#include "view/needs/needs_card.h"
#include "view/needs/needs_requset_view.h"
#include "widgets/card_list.h"
#include "widgets/elided_label.h"

namespace team_verbs {
namespace {

template <class Page>
Page* pageOnTop() {
  Navigator* navigator = Navigator::root();
  return navigator ? qobject_cast<Page*>(navigator->topPage()) : nullptr;
}

QString oneLine(QString text) {
  return text.replace(QLatin1Char('\n'), QLatin1Char('/'));
}

void listNeeds(const QString&) {
  auto* page = pageOnTop<NeedsRequsetView>();
  QStringList cards;
  for (int row = 0; page && row < page->list()->count(); ++row) {
    if (auto* card = qobject_cast<NeedsCard*>(page->list()->cardForRow(row))) {
      cards << oneLine(card->titleLabel()->text()) + " # " + card->button()->button()->look().text;
    }
  }
  e2e::report("teamneeds " + (cards.isEmpty() ? QStringLiteral("none") : cards.join(" | ")));
}

void pressNeed(const QString& row) {
  auto* page = pageOnTop<NeedsRequsetView>();
  auto* card = page ? qobject_cast<NeedsCard*>(page->list()->cardForRow(row.toInt())) : nullptr;
  if (!card) {
    e2e::report("no need " + row);
    return;
  }
  e2e::press(card->button()->button(), "pressed need " + row);
}

void listAnnouncements(const QString&) {
  auto* page = pageOnTop<AnnPageView>();
  QStringList cards;
  for (int row = 0; page && row < page->list()->count(); ++row) {
    page->list()->scrollToRow(row);
    if (auto* card = qobject_cast<AnnCard*>(page->list()->cardForRow(row))) {
      cards << card->value("Title") + ": " + card->value("Description") +
                   (card->showsBanner() ? QStringLiteral(" [out of date]") : QString());
    }
  }
  if (page && page->list()->count() > 0) {
    page->list()->scrollToRow(0);
  }
  e2e::report("teamanns " + (cards.isEmpty() ? QStringLiteral("none") : cards.join(" | ")));
}

void pressAnnouncement(const QString& rest) {
  auto* page = pageOnTop<AnnPageView>();
  const int row = rest.section(QLatin1Char(' '), 0, 0).toInt();
  const QString which = rest.section(QLatin1Char(' '), 1);
  if (page) {
    page->list()->scrollToRow(row);
  }
  auto* card = page ? qobject_cast<AnnCard*>(page->list()->cardForRow(row)) : nullptr;
  if (!card || (which != QLatin1String("edit") && which != QLatin1String("delete"))) {
    e2e::report("no announcement " + rest);
    return;
  }
  e2e::press(which == QLatin1String("edit") ? card->editButton() : card->deleteButton(),
             "pressed announcement " + rest);
}

void showAnnouncement(const QString& row) {
  auto* page = pageOnTop<AnnPageView>();
  if (!page || row.toInt() < 0 || row.toInt() >= page->list()->count()) {
    e2e::report("no announcement " + row);
    return;
  }
  page->list()->scrollToRow(row.toInt());
  e2e::report("shown announcement " + row);
}

void listInbox(const QString&) {
  auto inbox = Services::instance().find<NotificationController>();
  QStringList items;
  for (const NotificationsModel& item :
       inbox ? inbox->notifications : QList<NotificationsModel>{}) {
    items << item.notificationTitle + ": " + oneLine(item.notificationContent);
  }
  e2e::report("teaminbox " + (items.isEmpty() ? QStringLiteral("none") : items.join(" | ")));
}

}  // namespace

const e2e::Commands commands{
    {"teamneeds", &listNeeds},          {"teamneedpress", &pressNeed},
    {"teamanns", &listAnnouncements},   {"teamannpress", &pressAnnouncement},
    {"teamannshow", &showAnnouncement}, {"teaminbox", &listInbox},
};

}  // namespace team_verbs
