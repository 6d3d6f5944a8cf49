/*
 * Shows the invoices screen: a search field, a filter menu and a list of cards, all fed by one
 * InvoicesCon. The list calls back for its rows: buildRow() makes one, fillRow() puts an invoice
 * or "Load More" into it, and rowHeight() tells its height, measured on a hidden card and
 * remembered. refresh() carries the controller's state into the widgets and sets the number of
 * rows. Download progress takes a shorter way through showProgress(), and presses on a card act on
 * the invoice it holds at that moment.
 */
#include "view/drug_store/invoices_view.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "control/drug_store/invoice_filter.h"
#include "control/drug_store/invoice_pdf.h"
#include "control/drug_store/invoices_con.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/my_app_bar.h"
#include "model/design/waiting_indicator.h"
#include "model/function/handling_widget.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/services.h"
#include "view/drug_store/invoice_rejection_dialog.h"
#include "widgets/card_list.h"

namespace {

// In pixels, and given out without measuring. The margins of the row take 12 of them, which leaves
// 78 for the indicator or the button, whichever is visible.
constexpr int kLoadMoreRowHeight = 90;

// One row of the list: an invoice card, or the last row with "Load More".
class InvoiceListRow : public QWidget {
 public:
  // Each row carries both pages, so the list can refill it for an invoice or for the last row
  // without building anything anew.
  InvoiceListRow(std::function<QCoro::Task<>()> loadMore, QWidget* parent = nullptr)
      : QWidget(parent) {
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    card_ = new InvoiceCard(this);
    stack_->addWidget(card_);
    more_ = new QWidget(this);
    more_->setObjectName(QStringLiteral("loadMoreRow"));
    auto* column = new QVBoxLayout(more_);
    column->setContentsMargins(0, 6, 0, 6);
    waiting_ = new WaitingIndicator(40, Qt::AlignCenter, more_);
    waiting_->setObjectName(QStringLiteral("loadingMore"));
    column->addWidget(waiting_);
    button_ = new ButtonDownload(QStringLiteral("Load More"), std::move(loadMore), AppColor::peach,
                                 false, more_);
    button_->button()->setObjectName(QStringLiteral("loadMore"));
    button_->button()->setMinimumWidth(260);
    column->addWidget(button_);
    stack_->addWidget(more_);
  }

  InvoiceCard* card() const { return card_; }
  // The card keeps its last invoice and actions while "Load More" covers it, so ask this before
  // relying on what card() holds.
  bool isLoadMore() const { return stack_->currentWidget() == more_; }

  void showInvoice() { stack_->setCurrentWidget(card_); }
  // During a fetch the indicator takes the button's place, so this row cannot start a second one
  // meanwhile.
  void showLoadMore(bool loading) {
    stack_->setCurrentWidget(more_);
    waiting_->setVisible(loading);
    button_->setVisible(!loading);
  }

 private:
  QStackedLayout* stack_{};
  InvoiceCard* card_{};
  QWidget* more_{};
  WaitingIndicator* waiting_{};
  ButtonDownload* button_{};
};

}  // namespace

InvoicesView::InvoicesView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("InvoicesView"));
  // Has to come before topRow() and the handling widget, which read the controller while they are
  // built.
  controller_ = Services::instance().put(std::make_shared<InvoicesCon>());
  follow(controller_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(
      new MyAppBar(QStringLiteral("Invoices"), true, std::nullopt, nullptr, 70, this));
  layout->addWidget(topRow());

  // Only measured: the heights of the rows are those this card takes.
  measure_ = new InvoiceCard(this);
  measure_->hide();
  CardList::Layout rows;
  rows.spacing = 0;
  rows.margins = QMargins(6, 4, 6, 10);
  rows.reach = 0.5;  // a card holds some fifty widgets
  // About a card of one-line texts, so that a first fill measures no row beyond the view.
  rows.estimatedHeight = 390;
  rows.rowHeightOf = [this](int index, int width) { return rowHeight(index, width); };
  list_ = new CardList(
      rows, [this](QWidget* parent) { return buildRow(parent); },
      [this](QWidget* row, int index) { fillRow(row, index); });
  list_->setObjectName(QStringLiteral("invoices"));
  handling_ = new HandlingWidget(controller_->statusRequest, list_, this);
  layout->addWidget(handling_, 1);
  // Progress goes past refresh(), so a new figure refills no row and measures no height.
  controller_->downloadProgress.listen(this,
                                       [this](const double& fraction) { showProgress(fraction); });
  // Uses the search field, the menu, the handling widget and the list, so it runs once they all
  // exist.
  refresh();
}

// Children not deleted here go in QWidget's destructor, and by then controller_ has already let go
// of the controller.
InvoicesView::~InvoicesView() {
  // The search field leaves the controller's text before the controller may go.
  delete top_;
}

QWidget* InvoicesView::topRow() {
  InvoicesCon* con = controller_.get();
  top_ = new QWidget(this);
  auto* row = new QHBoxLayout(top_);
  row->setContentsMargins(0, 4, 12, 0);
  row->setSpacing(4);
  CustomTextFormFieldArgs search;
  search.controller = &con->searchController;
  search.labelText = QStringLiteral("Search By ") + con->filterKind;
  search.prefixIcon = AppIcons::magnifier();
  search.maxLines = 1;
  search.textDirection = Qt::LeftToRight;
  // The kind is read from the controller at each change of the text, so a kind chosen later
  // applies without setting the handler again.
  search.onChanged = [con](const QString& text) { con->filterInvoices(text, con->filterKind); };
  search_ = new CustomTextFormField(search, top_);
  search_->lineEdit()->setObjectName(QStringLiteral("invoiceSearch"));
  row->addWidget(search_, 1);
  CustomDropMenuArgs kinds;
  kinds.items = variantsOf(invoiceFilterKinds());
  kinds.selectedItem = con->filterKind;
  kinds.onChanged = [con](const QVariant& item) { con->updateSelectedFilter(item.toString()); };
  kinds.common.spacing = QMargins(0, 10, 0, 10);
  kind_ = new CustomDropMenu(std::move(kinds), top_);
  kind_->setObjectName(QStringLiteral("invoiceFilterKind"));
  kind_->setFixedWidth(150);
  row->addWidget(kind_, 0, Qt::AlignTop);
  return top_;
}

QWidget* InvoicesView::buildRow(QWidget* parent) {
  const std::weak_ptr<InvoicesCon> weak = controller_;
  // The row's actions hold the controller weakly and do nothing once it is gone.
  auto* row = new InvoiceListRow(
      [weak]() -> QCoro::Task<> {
        if (auto controller = weak.lock()) {
          return controller->fetchInvoices(true);
        }
        // The button expects a task in any case, so this one ends at once. The lambda captures
        // nothing, so its coroutine does not depend on the lambda object, which is gone after the
        // return.
        return []() -> QCoro::Task<> { co_return; }();
      },
      parent);
  InvoiceCard* card = row->card();
  // The handlers ask the card for its invoice at the press, not now: the row is still empty here
  // and is later refilled for other invoices.
  connect(card, &InvoiceCard::viewPdfPressed, this, [weak, card] {
    if (auto controller = weak.lock()) {
      detach(controller->downloadAndOpenFile(kInvoicePdfFolder,
                                             card->invoice().invoiceImage.value_or(QString())));
    }
  });
  connect(card, &InvoiceCard::approvePressed, this, [weak, card] {
    if (auto controller = weak.lock()) {
      detach(controller->approveFunction(card->invoice().idText()));
    }
  });
  connect(card, &InvoiceCard::rejectPressed, this, [weak, card] {
    if (auto controller = weak.lock()) {
      showInvoiceRejectionDialog(controller, card->invoice());
    }
  });
  return row;
}

// Gathers what a card shows besides the invoice itself. isLoading serves two purposes under
// different keys, the image name for the PDF and the invoice's id for the approval, so either can
// be busy without the other; rejections have a map of their own.
InvoiceCardActions InvoicesView::actionsFor(const InvoicesModel& invoice) const {
  const InvoicesCon* con = controller_.get();
  InvoiceCardActions actions;
  actions.pdfBusy = con->isLoading.value(invoice.invoiceImage.value_or(QString()));
  actions.progress = con->downloadProgress();
  actions.decisions = true;
  const QString id = invoice.idText();
  actions.approveShown = con->visibleApprov(invoice);
  actions.approveBusy = con->isLoading.value(id);
  actions.rejectShown = con->visibleRejections(invoice);
  actions.rejectBusy = con->isRejecting.value(id);
  return actions;
}

void InvoicesView::fillRow(QWidget* row, int index) {
  auto* listRow = static_cast<InvoiceListRow*>(row);
  const InvoicesCon* con = controller_.get();
  // The list has one row more than there are invoices shown: with 20 of them, indexes 0 to 19 are
  // cards and index 20 is "Load More". Both branches set the page, as the row may have shown the
  // other one before.
  if (index >= con->shownCount()) {
    listRow->showLoadMore(con->isLoadingMore());
    return;
  }
  listRow->showInvoice();
  const InvoicesModel& invoice = con->shownAt(index);
  listRow->card()->setInvoice(invoice, actionsFor(invoice));
}

// Gives the height of a row at `width`, filling the hidden card only when the remembered height no
// longer fits. The last row has its fixed height.
int InvoicesView::rowHeight(int index, int width) {
  const InvoicesCon* con = controller_.get();
  if (index >= con->shownCount()) {
    return kLoadMoreRowHeight;
  }
  // Heights are kept by the invoice's place in allInvoices, not by its row, so they survive a
  // change of filter: if row 0 now shows source 7, the height measured for 7 is found again.
  const int source = con->shownSource(index);
  const InvoicesModel& invoice = con->allInvoices.at(source);
  // The actions are compared below, so a progress left in them would make the remembered height of
  // a busy card miss at each new figure.
  InvoiceCardActions actions = actionsFor(invoice);
  actions.progress = 0.0;  // the figure takes the same room whatever it says
  // A decision may take another number of lines; nothing else of a loaded invoice changes.
  const QString decisions =
      invoice.idText() + QLatin1Char('\n') +
      (invoice.invoiceApprove1 ? QLatin1Char('+') + *invoice.invoiceApprove1 : QString()) +
      QLatin1Char('\n') +
      (invoice.invoiceApprove2 ? QLatin1Char('+') + *invoice.invoiceApprove2 : QString());
  // A reference, so the assignments below write into the store itself. The height holds only while
  // width, decisions and actions are all the same, as each can change the lines or buttons that
  // take up room.
  MeasuredInvoice& known = measured_[source];
  if (known.width == width && known.decisions == decisions && known.actions == actions) {
    return known.height;
  }
  measure_->setInvoice(invoice, actions);
  known.decisions = decisions;
  known.actions = actions;
  known.width = width;
  known.height = measure_->measuredHeight(width);
  return known.height;
}

void InvoicesView::refresh() {
  InvoicesCon* con = controller_.get();
  const bool byPharmacy = con->filterKind == QLatin1String("Pharmacy Name");
  search_->decoration()->setLabel(QStringLiteral("Search By ") + con->filterKind);
  // Only the search by pharmacy name is typed from right to left; a change of kind turns the field
  // round here.
  const Qt::LayoutDirection direction = byPharmacy ? Qt::RightToLeft : Qt::LeftToRight;
  if (search_->textDirection() != direction) {
    search_->setTextDirection(direction);
  }
  if (kind_->selectedItem() != QVariant(con->filterKind)) {
    kind_->setSelectedItem(con->filterKind);
  }
  handling_->setStatusRequest(con->statusRequest);
  // The heights are kept by place in allInvoices, and a load may put other invoices there.
  if (con->statusRequest == StatusRequest::loading) {
    measured_.clear();
  }
  // The rows and their last row ("Load More") once there are rows to show: a list kept hidden
  // meanwhile holds no card, so that the first fill builds only the cards in view.
  list_->setCount(con->statusRequest == StatusRequest::success ? con->shownCount() + 1 : 0);
}

// Passes the figure to the cards that exist now and were marked busy when last filled; other rows
// get theirs from fillRow(). A negative first row ends the loop before it starts. isLoadMore() is
// asked before the actions because a covered card may still carry an old busy mark.
void InvoicesView::showProgress(double fraction) {
  const auto [first, last] = list_->rowsWithCards();
  for (int row = first; row >= 0 && row <= last; ++row) {
    auto* listRow = static_cast<InvoiceListRow*>(list_->cardForRow(row));
    if (listRow && !listRow->isLoadMore() && listRow->card()->actions().pdfBusy) {
      listRow->card()->setProgress(fraction);
    }
  }
}

// Gives the card of a shown invoice, or null for an index outside them, which includes the "Load
// More" row. The list is scrolled there first, since only rows near the view have cards, so the
// call moves what the user sees.
InvoiceCard* InvoicesView::cardAt(int index) {
  if (index < 0 || index >= controller_->shownCount()) {
    return nullptr;
  }
  list_->scrollToRow(index);
  auto* row = static_cast<InvoiceListRow*>(list_->cardForRow(index));
  return row ? row->card() : nullptr;
}

// Searches by object name among the rows that have cards and does not scroll, so an invoice
// further away gives null even though the list includes it.
InvoiceCard* InvoicesView::cardByKey(const QString& key) const {
  const auto [first, last] = list_->rowsWithCards();
  for (int row = first; row >= 0 && row <= last; ++row) {
    auto* listRow = static_cast<InvoiceListRow*>(list_->cardForRow(row));
    if (listRow && !listRow->isLoadMore() && listRow->card()->objectName() == key) {
      return listRow->card();
    }
  }
  return nullptr;
}

// Scrolls to the end, as the index after the last invoice is the "Load More" row. That row is
// there only while the status is success, since refresh() sets the count to 0 otherwise.
QWidget* InvoicesView::loadMoreRow() {
  const int last = controller_->shownCount();
  list_->scrollToRow(last);
  return list_->cardForRow(last);
}
