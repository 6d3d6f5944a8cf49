#pragma once

// The invoice screens on the drug-store fixture: backend rows of invoices,
// the list and the check screen opened and loaded, their cards and what
// the card shows.
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

#include "control/drug_store/check_invoice_con.h"
#include "control/drug_store/invoice_pdf.h"
#include "control/drug_store/invoices_con.h"
#include "drug_store_fixture.h"
#include "view/drug_store/check_invoice_view.h"
#include "view/drug_store/invoice_card.h"
#include "view/drug_store/invoices_view.h"
#include "widgets/card_list.h"

// One backend row of an invoice with all 21 keys; `changes` replace members.
inline QJsonObject invoiceRow(int id, const QJsonObject& changes = {}) {
  QJsonObject row{{"invoice_id", id},
                  {"invoice_timestamp", "2026-01-05 10:00:00"},
                  {"invoice_pharmacy_id", 11},
                  {"invoice_pharmacy", QString("Pharmacy %1").arg(id)},
                  {"invoice_drugstore_name", QString("Store A-%1").arg(id)},
                  {"invoice_date_range", QJsonValue::Null},
                  {"invoice_drugstore_id", "1"},
                  {"invoice_general_bounce", 10},
                  {"invoice_items", "Alpha: 10+1, Beta: 4+0"},
                  {"invoice_by", "Hassan Jaber"},
                  {"invoice_by_id", 21},
                  {"invoice_notes", ""},
                  {"invoice_approve1", "Pending"},
                  {"invoice_approve2", "Pending"},
                  {"invoice_image", QString("invoice_%1.pdf").arg(id)},
                  {"invoice_image_arrival", "2026-01-05 10:01:00"},
                  {"pharmacy_zone", "البصرة"},
                  {"pharmacy_region", "Al-Ashar"},
                  {"pharmacy_name", QString("Pharmacy %1").arg(id)},
                  {"pharmacy_no", "07800000001"},
                  {"pharmacy_adress", "Al-Ashar main street"}};
  for (auto it = changes.begin(); it != changes.end(); ++it) {
    row.insert(it.key(), it.value());
  }
  return row;
}

// `count` rows with the identifiers `first`, `first` - 1, ... (newest first).
inline QJsonObject invoicePage(int first, int count) {
  QJsonArray rows;
  for (int i = 0; i < count; ++i) {
    rows.append(invoiceRow(first - i));
  }
  return successWith(rows);
}

class InvoiceTest : public DrugStoreTest {
 protected:
  static constexpr const char* kPage = "/API/drug_store/invoices_data.php";
  static constexpr const char* kManagerPage = "/API/drug_store/invoices_data_manager.php";
  static constexpr const char* kApprove1 = "/API/drug_store/approve_supervisor.php";
  static constexpr const char* kApprove2 = "/API/drug_store/approve_manager.php";
  static constexpr const char* kRefuse = "/API/drug_store/refuse_invoice.php";
  static constexpr const char* kNotice = "/API/notification/send_notfication.php";
  static constexpr const char* kCheck = "/API/drug_store/new_check_invoice.php";

  // The signed-in user's rule and position.
  void signInAs(const QString& rule, const QString& position, const QString& name = "Yousif") {
    prefs().setString("rule", rule);
    prefs().setString("position", position);
    prefs().setString("username", name);
    prefs().setString("zone", "البصرة,ميسان");
  }

  // Opens the list and waits until its first page is handled.
  InvoicesView* openInvoices() {
    auto* view = open<InvoicesView>("/InvoicesView");
    if (view) {
      EXPECT_TRUE(
          runUntil([&] { return view->controller()->statusRequest != StatusRequest::loading; }));
    }
    return view;
  }
  // The list on top, or under the dialog on top.
  InvoicesView* invoices() const {
    if (auto* top = qobject_cast<InvoicesView*>(navigator_->topPage())) {
      return top;
    }
    for (auto* view : navigator_->findChildren<InvoicesView*>()) {
      if (view->isVisible()) {
        return view;
      }
    }
    return nullptr;
  }
  InvoicesCon* listCon() const { return invoices()->controller().get(); }

  // The identifiers of the invoices on screen, in order.
  QList<qint64> shownIds() const {
    QList<qint64> ids;
    for (int i = 0; i < listCon()->shownCount(); ++i) {
      ids << listCon()->shownAt(i).invoiceId.value_or(-1);
    }
    return ids;
  }

  // The visible button of that name on a card, or null.
  static QPushButton* cardButton(InvoiceCard* card, const char* name) {
    auto* button = card ? card->findChild<QPushButton*>(name) : nullptr;
    return button && button->isVisibleTo(card) ? button : nullptr;
  }

  // Presses "Load More" and waits until the page is handled.
  void loadMore() {
    auto* button = invoices()->loadMoreRow()->findChild<ButtonDownload*>();
    ASSERT_NE(button, nullptr);
    const int before = static_cast<int>(backend_.requests().size());
    pressBusy(button);
    runUntil([&] {
      return static_cast<int>(backend_.requests().size()) > before && !listCon()->isLoadingMore();
    });
  }

  CheckInvoiceView* openCheck() { return open<CheckInvoiceView>("/CheckInvoiceView"); }

  static QString documentsPath(const QString& name) {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/" + name;
  }

  // The snackbars shown so far, then forgotten.
  QStringList takeSnacks() {
    runFor(20);
    QStringList shown = snacks_;
    snacks_.clear();
    return shown;
  }
};
