// The driver's verbs for the invoice list and the invoice check:
//   invoicelist                 the list on show: "invoicelist <shown> of <loaded> offset <n>
//                               loading|idle ids <id> <id> ..." (the first 60 ids at most)
//   invoicecard <id>            scrolls the card of that invoice into view and reports its
//                               lines with their colours (a line break as "\n") and its
//                               buttons:
//                               "invoicecard <id> = <title> / <line> @ #rrggbb / ... # Approve,
//                               Reject, View PDF" ("invoicecard <id> none" when not shown)
//   invoicepress <id> <button>  clicks "approve", "reject" or "pdf" on that card
//   invoicemore                 presses "Load More" at the end of the list
//   invoicecheck                the check screen's message with its colour and its cards:
//                               "invoicecheck <message> @ #rrggbb cards <id> <id>"
//   invoicetop                  scrolls the list back to its first card
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "control/drug_store/check_invoice_con.h"
#include "control/drug_store/invoices_con.h"
#include "e2e_driver.h"
#include "model/design/button_download.h"
#include "state/navigator.h"
#include "view/drug_store/check_invoice_view.h"
#include "view/drug_store/invoice_card.h"
#include "view/drug_store/invoices_view.h"
#include "widgets/busy_button.h"
#include "widgets/card_list.h"

namespace {

using e2e::report;

// The screen of type View on show, also under a dialog that stands over it.
template <class View>
View* shownInvoiceScreen() {
  return e2e::findVisible<View>(QString());
}

QString invoiceCardText(const InvoiceCard& card) {
  QStringList buttons;
  for (const auto& [name, text] :
       {std::pair{"approveInvoice", "Approve"}, std::pair{"rejectInvoice", "Reject"},
        std::pair{"viewPdf", "View PDF"}}) {
    auto* button = card.findChild<QPushButton*>(QString::fromLatin1(name));
    if (button && button->isVisibleTo(&card)) {
      buttons << QString::fromLatin1(text);
    }
  }
  // One line of report: a line break of a card line reads "\n".
  return card.lineTexts(true)
             .join(QStringLiteral(" / "))
             .replace(QLatin1Char('\n'), QStringLiteral("\\n")) +
         QStringLiteral(" # ") + buttons.join(QStringLiteral(", "));
}

// The card of invoice `id` in the list on show, scrolled into view, or null.
InvoiceCard* invoiceCardOf(const QString& id) {
  auto* view = shownInvoiceScreen<InvoicesView>();
  if (!view) {
    if (auto* check = shownInvoiceScreen<CheckInvoiceView>()) {
      const QList<InvoicesModel>& results = check->controller()->results;
      for (int row = 0; row < check->list()->count(); ++row) {
        if (results.at(row).idText() == id) {
          return check->cardAt(row);
        }
      }
    }
    return nullptr;
  }
  InvoicesCon* con = view->controller().get();
  for (int i = 0; i < con->shownCount(); ++i) {
    if (con->shownAt(i).idText() == id) {
      return view->cardAt(i);
    }
  }
  return nullptr;
}

void reportInvoiceList(const QString&) {
  auto* view = shownInvoiceScreen<InvoicesView>();
  if (!view) {
    report(QStringLiteral("invoicelist none"));
    return;
  }
  const InvoicesCon* con = view->controller().get();
  QStringList ids;
  for (int i = 0; i < con->shownCount() && i < 60; ++i) {
    ids << con->shownAt(i).idText();
  }
  report(QStringLiteral("invoicelist %1 of %2 offset %3 %4 ids %5")
             .arg(con->shownCount())
             .arg(con->allInvoices.size())
             .arg(con->offset)
             .arg(con->statusRequest == StatusRequest::loading || con->isLoadingMore()
                      ? QStringLiteral("loading")
                      : QStringLiteral("idle"),
                  ids.join(QLatin1Char(' '))));
}

void reportInvoiceCard(const QString& id) {
  InvoiceCard* card = invoiceCardOf(id);
  report(QStringLiteral("invoicecard ") + id +
         (card ? QStringLiteral(" = ") + invoiceCardText(*card) : QStringLiteral(" none")));
}

void pressInvoiceButton(const QString& rest) {
  const QString id = rest.section(QLatin1Char(' '), 0, 0);
  const QString which = rest.section(QLatin1Char(' '), 1);
  const char* name = which == QLatin1String("approve")  ? "approveInvoice"
                     : which == QLatin1String("reject") ? "rejectInvoice"
                                                        : "viewPdf";
  InvoiceCard* card = invoiceCardOf(id);
  auto* button = card ? card->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
  if (!button || !button->isVisibleTo(card)) {
    report(QStringLiteral("invoicepress no ") + which + QStringLiteral(" on ") + id);
    return;
  }
  e2e::press(button, QStringLiteral("invoicepress ") + which + QStringLiteral(" on ") + id);
}

void pressInvoiceMore(const QString&) {
  auto* view = shownInvoiceScreen<InvoicesView>();
  QWidget* row = view ? view->loadMoreRow() : nullptr;
  auto* button = row ? row->findChild<ButtonDownload*>() : nullptr;
  if (!button || !button->isVisibleTo(row)) {
    report(QStringLiteral("invoicemore none"));
    return;
  }
  e2e::press(button->button(), QStringLiteral("invoicemore pressed"));
}

void reportInvoiceCheck(const QString&) {
  auto* view = shownInvoiceScreen<CheckInvoiceView>();
  if (!view) {
    report(QStringLiteral("invoicecheck none"));
    return;
  }
  const CheckInvoiceCon* con = view->controller().get();
  QStringList ids;
  for (int row = 0; row < view->list()->count(); ++row) {
    ids << con->results.at(row).idText();
  }
  report(QStringLiteral("invoicecheck ") + con->message + QStringLiteral(" @ ") +
         con->messageColor.name() + QStringLiteral(" cards ") + ids.join(QLatin1Char(' ')));
}

void scrollInvoicesToTop(const QString&) {
  // The invoice list, or the check, whose form lies at the top of its list.
  CardList* list = nullptr;
  if (auto* invoices = shownInvoiceScreen<InvoicesView>()) {
    list = invoices->list();
  } else if (auto* check = shownInvoiceScreen<CheckInvoiceView>()) {
    list = check->list();
  }
  if (list) {
    list->verticalScrollBar()->setValue(0);
  }
  report(list ? QStringLiteral("invoicetop") : QStringLiteral("invoicetop none"));
}

}  // namespace

const e2e::Commands invoiceCommands{
    {"invoicelist", &reportInvoiceList},   {"invoicecard", &reportInvoiceCard},
    {"invoicepress", &pressInvoiceButton}, {"invoicemore", &pressInvoiceMore},
    {"invoicecheck", &reportInvoiceCheck}, {"invoicetop", &scrollInvoicesToTop},
};
