#include "view/drug_store/check_invoice_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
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
#include "view/users/user_details.h"
#include "widgets/plain_text.h"

namespace {

QString checkMapText(const QVariant& item, const char* key) {
  return item.toMap().value(QLatin1String(key)).toString();
}

QCoro::Task<QVariantList> checkDrugStoreItems(std::weak_ptr<CheckInvoiceCon> weak, QString query) {
  auto controller = weak.lock();
  if (!controller) {
    co_return QVariantList();
  }
  QVariantList items;
  for (const QVariantMap& store : co_await controller->getDrugStoreName(std::move(query))) {
    items << store;
  }
  co_return items;
}

}  // namespace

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
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("checkInvoiceScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  content_ = new QWidget;
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(12, 12, 12, 24);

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
  byNumber_ = byNumberPage();
  fields_->addWidget(byNumber_);
  byId_ = byIdPage();
  fields_->addWidget(byId_);
  column->addWidget(fields_);

  auto* messageRow = new QHBoxLayout;
  messageRow->setSpacing(8);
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

  cardsColumn_ = new QVBoxLayout;
  cardsColumn_->setContentsMargins(0, 8, 0, 0);
  cardsColumn_->setSpacing(4);
  column->addLayout(cardsColumn_);

  check_ = new ButtonDownload(
      QStringLiteral("Check"), [con] { return con->checkInvoice(); }, AppColor::peach, false,
      content_);
  check_->button()->setObjectName(QStringLiteral("checkInvoice"));
  check_->button()->setMinimumWidth(320);
  column->addWidget(check_);
  column->addStretch();

  scroll->setWidget(usersColumn(content_));
  layout->addWidget(scroll, 1);
  con->downloadProgress.listen(this, [this](const double& fraction) { showProgress(fraction); });
  refresh();
}

CheckInvoiceView::~CheckInvoiceView() {
  delete content_;
}

QWidget* CheckInvoiceView::byNumberPage() {
  CheckInvoiceCon* con = controller_.get();
  auto* page = new QWidget(fields_);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  CustomDropMenuArgs args;
  const std::weak_ptr<CheckInvoiceCon> weak = controller_;
  args.asyncItems = [weak](QString query) { return checkDrugStoreItems(weak, std::move(query)); };
  args.itemAsString = [](const QVariant& item) { return checkMapText(item, "name"); };
  args.itemBuilder = [](const QVariant& item, bool selected) {
    return optionView(checkMapText(item, "name"), checkMapText(item, "zone"), QString(), selected);
  };
  args.onChanged = [con](const QVariant& item) { con->chooseDrugStore(item.toMap()); };
  args.showSearchBox = true;
  args.emptyBuilder = [] {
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

void CheckInvoiceView::refresh() {
  CheckInvoiceCon* con = controller_.get();
  if (searchBy_->selectedItem() != QVariant(con->searchBy)) {
    searchBy_->setSelectedItem(con->searchBy);
  }
  if (formVersion_ != con->formVersion) {
    formVersion_ = con->formVersion;
    drugStore_->setSelectedItem(QVariant());
  }
  showPage(fields_, con->searchBy == QLatin1String("Invoice No.") ? byNumber_ : byId_);

  const QColor ink = con->messageColor;
  switch (con->responseIcon) {
    case CheckInvoiceIcon::none:
      messageIcon_->clear();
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
  syncCards();
}

void CheckInvoiceView::syncCards() {
  CheckInvoiceCon* con = controller_.get();
  const int wanted = con->showResults ? static_cast<int>(con->results.size()) : 0;
  while (cards_.size() > wanted) {
    if (InvoiceCard* gone = cards_.takeLast()) {
      gone->hide();
      gone->deleteLater();
    }
  }
  while (cards_.size() < wanted) {
    auto* card = new InvoiceCard(content_);
    const std::weak_ptr<CheckInvoiceCon> weak = controller_;
    QPointer<InvoiceCard> guard = card;
    connect(card, &InvoiceCard::viewPdfPressed, this, [weak, guard] {
      auto controller = weak.lock();
      if (controller && guard) {
        detach(controller->downloadAndOpenFile(kInvoicePdfFolder,
                                               guard->invoice().invoiceImage.value_or(QString())));
      }
    });
    cardsColumn_->addWidget(card);
    card->show();
    cards_ << card;
  }
  for (int i = 0; i < cards_.size(); ++i) {
    const InvoicesModel& invoice = con->results.at(i);
    InvoiceCardActions actions;
    actions.pdfBusy = con->isDownloading.value(invoice.invoiceImage.value_or(QString()));
    actions.progress = con->downloadProgress();
    cards_[i]->setInvoice(invoice, actions);
  }
}

void CheckInvoiceView::showProgress(double fraction) {
  for (const QPointer<InvoiceCard>& card : cards_) {
    if (card && card->actions().pdfBusy) {
      card->setProgress(fraction);
    }
  }
}

QList<InvoiceCard*> CheckInvoiceView::cards() const {
  QList<InvoiceCard*> shown;
  for (const QPointer<InvoiceCard>& card : cards_) {
    if (card) {
      shown << card;
    }
  }
  return shown;
}
