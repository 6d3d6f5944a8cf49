/*
 * Lets the user look up uploaded invoices, either by drug store and number or by ID, and lists the
 * matches as cards. User input goes from the fields through callbacks into the shared controller,
 * and refresh() carries the controller's state back into the widgets. fillCard() turns one entry
 * of the controller's results into a card, both for the cards on screen and for a hidden one that
 * gives the row heights. Download progress takes a shorter path: a separate listener hands it
 * straight to the busy cards. The controller has to exist before the form is built, and the form
 * before the first refresh().
 */
#include "view/drug_store/check_invoice_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "control/drug_store/check_invoice_con.h"
#include "control/drug_store/invoice_pdf.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/my_app_bar.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/services.h"
#include "view/drug_store/drug_store_form_parts.h"
#include "view/drug_store/invoice_card.h"
#include "view/users/personal_fields.h"
#include "widgets/card_list.h"
#include "widgets/plain_text.h"

namespace {

// The column of the form and the cards in a wide window.
constexpr int kColumnWidth = 700;

// An item that is no map, or one without `key`, gives an empty string, so callers need no check of
// their own.
QString checkMapText(const QVariant& item, const char* key) {
  return item.toMap().value(QLatin1String(key)).toString();
}

// The query is taken by value because the coroutine can outlive the call that started it. Once
// locked, the controller is held until the search answers, even if the screen closes in the
// meantime.
QCoro::Task<QVariantList> checkDrugStoreItems(std::weak_ptr<CheckInvoiceCon> weak, QString query) {
  auto controller = weak.lock();
  if (!controller) {
    // The screen went before the search began, so the menu simply gets no items.
    co_return QVariantList();
  }
  QVariantList items;
  for (const QVariantMap& store : co_await controller->getDrugStoreName(std::move(query))) {
    items << store;
  }
  co_return items;
}

}  // namespace

// The callbacks below capture the raw `con`; they may do so because controller_ shares its
// ownership for as long as the view lives.
CheckInvoiceView::CheckInvoiceView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("CheckInvoiceView"));
  controller_ = Services::instance().put(std::make_shared<CheckInvoiceCon>());
  follow(controller_);
  CheckInvoiceCon* con = controller_.get();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(
      new MyAppBar(QStringLiteral("Check Invoice"), true, std::nullopt, nullptr, 70, this));

  // Only measured: the cards take the heights this one takes.
  measure_ = new InvoiceCard(this);
  // It is a child of the screen but in no layout, so without this it would appear over the other
  // widgets when the screen is shown.
  measure_->hide();
  CardList::Layout rows;
  rows.spacing = 4;
  rows.maxWidth = kColumnWidth;
  rows.reach = 0.5;  // a card holds some fifty widgets
  rows.rowHeightOf = measuredRowHeights(measure_, [this](QWidget* card, int row) {
    auto* measured = static_cast<InvoiceCard*>(card);
    fillCard(measured, row);
    // Describes what the filled card holds. Rows with the same lines give the same string, while
    // the same invoice gives another one during its download, when the busy mark is added.
    return measured->lineTexts().join(QLatin1Char('\n')) +
           (measured->actions().pdfBusy ? QStringLiteral("\nbusy") : QString());
  });
  // Cards are made empty and filled in a second step, so one card can be filled again with another
  // invoice.
  list_ = new CardList(
      rows, [this](QWidget* parent) { return buildCard(parent); },
      [this](QWidget* card, int row) { fillCard(static_cast<InvoiceCard*>(card), row); }, this);
  list_->setObjectName(QStringLiteral("checkInvoiceScroll"));
  // form() sets searchBy_, drugStore_, fields_ and the message widgets, which refresh() uses
  // without a null check, so it has to run before the refresh at the end.
  list_->setHeader(form());

  auto* footer = new QWidget;
  auto* under = new QVBoxLayout(footer);
  under->setContentsMargins(12, 0, 12, 24);
  check_ = new ButtonDownload(
      QStringLiteral("Check"), [con] { return con->checkInvoice(); }, AppColor::peach, false,
      footer);
  check_->button()->setObjectName(QStringLiteral("checkInvoice"));
  check_->button()->setMinimumWidth(320);
  under->addWidget(check_);
  list_->setFooter(footer);
  layout->addWidget(list_, 1);
  // A new fraction goes only to the busy cards and does not need a pass through refresh().
  con->downloadProgress.listen(this, [this](const double& fraction) { showProgress(fraction); });
  refresh();
}

// Members are released before the base class deletes child widgets, so leaving the content to Qt
// would let the controller's text controllers go first. content_ is null if the content has
// already been deleted, and deleting null does nothing.
CheckInvoiceView::~CheckInvoiceView() {
  delete content_;
}

QWidget* CheckInvoiceView::form() {
  CheckInvoiceCon* con = controller_.get();
  content_ = new QWidget;
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(12, 12, 12, 0);
  // No spacing was set, so this is the default one; refresh() uses it again above and below the
  // cards.
  rowsGap_ = column->spacing();

  picture_ = new QLabel(content_);
  picture_->setObjectName(QStringLiteral("checkPicture"));
  picture_->setProperty("resource", QStringLiteral("assets/img/Checking_boxes.png"));
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setPixmap(QPixmap(QStringLiteral(":/assets/img/Checking_boxes.png"))
                          .scaledToHeight(250, Qt::SmoothTransformation));
  picture_->setFixedHeight(250);
  column->addWidget(picture_);

  CustomDropMenuArgs kinds;
  kinds.items = variantsOf(CheckInvoiceCon::searchKinds());
  kinds.selectedItem = con->searchBy;
  kinds.onChanged = [con](const QVariant& item) { con->updateForm(item.toString()); };
  searchBy_ = new CustomDropMenu(std::move(kinds), content_);
  searchBy_->setObjectName(QStringLiteral("searchBy"));
  addCaptioned(column, QStringLiteral("Search By"), searchBy_);

  fields_ = new QStackedWidget(content_);
  // The page functions use fields_ as the parent of their pages, so the stack has to be made
  // first.
  byNumber_ = byNumberPage();
  fields_->addWidget(byNumber_);
  byId_ = byIdPage();
  fields_->addWidget(byId_);
  column->addWidget(fields_);

  auto* messageRow = new QHBoxLayout;
  messageRow->setSpacing(8);
  // The stretch here and the one after the text keep the icon and the message centred as a pair.
  messageRow->addStretch();
  messageIcon_ = new QLabel(content_);
  messageIcon_->setObjectName(QStringLiteral("responseIcon"));
  messageRow->addWidget(messageIcon_);
  message_ = new PlainLabel(content_);
  message_->setObjectName(QStringLiteral("checkMessage"));
  message_->setAlignment(Qt::AlignCenter);
  messageRow->addWidget(message_);
  messageRow->addStretch();
  column->addSpacing(8);
  column->addLayout(messageRow);
  return content_;
}

QWidget* CheckInvoiceView::byNumberPage() {
  CheckInvoiceCon* con = controller_.get();
  auto* page = new QWidget(fields_);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  CustomDropMenuArgs args;
  // The menu may ask for items at a later time, so the search holds the controller weakly and
  // checks it on each call.
  const std::weak_ptr<CheckInvoiceCon> weak = controller_;
  args.asyncItems = [weak](QString query) { return checkDrugStoreItems(weak, std::move(query)); };
  args.itemAsString = [](const QVariant& item) { return checkMapText(item, "name"); };
  args.itemBuilder = [](const QVariant& item, bool selected) {
    return optionView(checkMapText(item, "name"), checkMapText(item, "zone"), QString(), selected);
  };
  args.onChanged = [con](const QVariant& item) { con->chooseDrugStore(item.toMap()); };
  args.showSearchBox = true;
  args.emptyBuilder = [] {
    // With an empty reload text notFoundView() adds no button, so the name and the callback are
    // not used.
    return notFoundView(QStringLiteral("Drug store Not Found"), QString(), "", {});
  };
  args.common.labelText = QStringLiteral("Drug Store");
  drugStore_ = new CustomDropMenu(std::move(args), page);
  drugStore_->setObjectName(QStringLiteral("checkDrugStore"));
  column->addWidget(drugStore_);
  column->addWidget(numberField({.controller = &con->invoiceNumberController,
                                 .label = QStringLiteral("Invoice No."),
                                 .name = "checkInvoiceNumber"},
                                page));
  return page;
}

QWidget* CheckInvoiceView::byIdPage() {
  CheckInvoiceCon* con = controller_.get();
  auto* page = new QWidget(fields_);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(numberField({.controller = &con->invoiceIdController,
                                 .label = QStringLiteral("Invoice ID"),
                                 .name = "checkInvoiceId"},
                                page));
  column->addStretch();
  return page;
}

// Can be called at any time after construction; the menu and the list margins are written only
// when they differ from the controller's state.
void CheckInvoiceView::refresh() {
  CheckInvoiceCon* con = controller_.get();
  if (searchBy_->selectedItem() != QVariant(con->searchBy)) {
    searchBy_->setSelectedItem(con->searchBy);
  }
  // A new form version means that the chosen store has to be cleared. The view's own copy starts
  // at -1, so a controller that counts from 0 also gets a cleared menu on the first pass.
  if (formVersion_ != con->formVersion) {
    formVersion_ = con->formVersion;
    drugStore_->setSelectedItem(QVariant());
  }
  // Any kind other than "Invoice No." shows the ID page.
  showPage(fields_, con->searchBy == QLatin1String("Invoice No.") ? byNumber_ : byId_);

  const QColor ink = con->messageColor;
  switch (con->responseIcon) {
    case CheckInvoiceIcon::none:
      messageIcon_->clear();
      // Without an icon the label must not keep its 24 pixels, and for the same reason the other
      // cases set the size again.
      messageIcon_->setFixedSize(0, 0);
      break;
    case CheckInvoiceIcon::processed:
      messageIcon_->setFixedSize(24, 24);
      messageIcon_->setPixmap(
          glyphPixmap(AppIcons::solid(0xF058, QStringLiteral("\u2714")), ink, 24));
      break;
    case CheckInvoiceIcon::notSupported:
      messageIcon_->setFixedSize(24, 24);
      messageIcon_->setPixmap(
          glyphPixmap(AppIcons::solid(0xF057, QStringLiteral("\u2297")), ink, 24));
      break;
  }
  QFont font = fontStyle15().font;
  font.setPixelSize(15);
  TextStyle{font, ink}.applyTo(message_);
  message_->setText(con->message);
  // With showResults off the list is empty even if the controller still holds results.
  const int shown = con->showResults ? static_cast<int>(con->results.size()) : 0;
  // The gaps around the cards, as a column of them would keep; none without cards.
  CardList::Layout rows = list_->layoutSpec();
  // With a default spacing of 6, the margins are 14 above and 6 below the cards; without cards the
  // top margin is 0.
  const QMargins around =
      shown > 0 ? QMargins(12, rowsGap_ + 8, 12, rowsGap_) : QMargins(12, 0, 12, rowsGap_);
  if (rows.margins != around) {
    rows.margins = around;
    list_->setLayoutSpec(rows);
  }
  list_->setCount(shown);
}

QWidget* CheckInvoiceView::buildCard(QWidget* parent) {
  auto* card = new InvoiceCard(parent);
  const std::weak_ptr<CheckInvoiceCon> weak = controller_;
  // Connected once per card, but the invoice is read at the click, so a card that was filled again
  // opens the PDF of the invoice it shows now.
  connect(card, &InvoiceCard::viewPdfPressed, this, [weak, card] {
    if (auto controller = weak.lock()) {
      detach(controller->downloadAndOpenFile(kInvoicePdfFolder,
                                             card->invoice().invoiceImage.value_or(QString())));
    }
  });
  return card;
}

// `row` has to be a valid index of the results, since at() does not accept any other.
void CheckInvoiceView::fillCard(InvoiceCard* card, int row) const {
  const CheckInvoiceCon* con = controller_.get();
  const InvoicesModel& invoice = con->results.at(row);
  InvoiceCardActions actions;
  // The state is looked up by image, so invoices with the same image are busy together, and those
  // without one share the empty key.
  actions.pdfBusy = con->isDownloading.value(invoice.invoiceImage.value_or(QString()));
  actions.progress = con->downloadProgress();
  card->setInvoice(invoice, actions);
}

// There is a single fraction for all downloads: if two cards are busy, both show the same value.
void CheckInvoiceView::showProgress(double fraction) {
  for (InvoiceCard* card : cards()) {
    if (card->actions().pdfBusy) {
      card->setProgress(fraction);
    }
  }
}

QList<InvoiceCard*> CheckInvoiceView::cards() const {
  QList<InvoiceCard*> shown;
  const auto [first, last] = list_->rowsWithCards();
  // Both ends of the range are included; a negative `first` ends the loop at once and gives an
  // empty list.
  for (int row = first; row >= 0 && row <= last; ++row) {
    shown << static_cast<InvoiceCard*>(list_->cardForRow(row));
  }
  return shown;
}

InvoiceCard* CheckInvoiceView::cardAt(int row) {
  if (row < 0 || row >= list_->count()) {
    return nullptr;
  }
  // Rows far from the view have no card, so the row has to be scrolled in before its card is asked
  // for.
  list_->scrollToRow(row);
  return static_cast<InvoiceCard*>(list_->cardForRow(row));
}
