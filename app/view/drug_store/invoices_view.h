#pragma once

#include <QHash>
#include <QPointer>
#include <memory>
#include <optional>

#include "state/screen.h"
#include "view/drug_store/invoice_card.h"

class CardList;
class CustomDropMenu;
class CustomTextFormField;
class HandlingWidget;
class InvoicesCon;

// "Invoices" ("/InvoicesView"): the search field labelled by the filter kind
// with the kind's choice beside it, and in the status view of the first page
// the invoice cards, each with its decisions and "View PDF", then "Load
// More" (a waiting indicator while a page loads). Only the cards in and
// around the view exist. Registers its InvoicesCon.
class InvoicesView : public Screen {
  Q_OBJECT

 public:
  explicit InvoicesView(QWidget* parent = nullptr);
  ~InvoicesView() override;

  void refresh() override;

  std::shared_ptr<InvoicesCon> controller() const { return controller_; }
  CardList* list() const { return list_; }
  HandlingWidget* handling() const { return handling_; }
  CustomTextFormField* searchField() const { return search_; }
  // The card of the invoice shown at `index`, scrolled into view.
  InvoiceCard* cardAt(int index);
  // The card built under `key` ("invoice_<id>") while it is in view, else null.
  InvoiceCard* cardByKey(const QString& key) const;
  // The last row, scrolled into view: "Load More" or its waiting indicator.
  QWidget* loadMoreRow();

 private:
  QWidget* topRow();
  QWidget* buildRow(QWidget* parent);
  void fillRow(QWidget* row, int index);
  int rowHeight(int index, int width);
  InvoiceCardActions actionsFor(const InvoicesModel& invoice) const;
  void showProgress(double fraction);

  // A measured height of a loaded invoice, valid while these stay the same.
  struct MeasuredInvoice {
    QString decisions;  // the identifier and both decisions, as one text
    InvoiceCardActions actions;
    int width = -1;
    int height = 0;
  };

  std::shared_ptr<InvoicesCon> controller_;
  QPointer<QWidget> top_;
  CustomTextFormField* search_{};
  CustomDropMenu* kind_{};
  HandlingWidget* handling_{};
  CardList* list_{};
  InvoiceCard* measure_{};
  QHash<int, MeasuredInvoice> measured_;
};
