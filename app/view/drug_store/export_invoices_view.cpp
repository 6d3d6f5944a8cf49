/*
 * Builds the form that filters and starts an invoice export, and keeps it in step with an
 * ExportCon. What the user picks goes from each field's callback into the controller; progress and
 * the summary choice come back through listeners, and refresh() brings the theme colours, the
 * ticked zones and the progress line up to date. The region and item lists are fetched by
 * coroutines that hold the controller weakly, since an answer may arrive after the screen has
 * gone. The fields point into the controller, so they have to be destroyed before it is released.
 */
#include "view/drug_store/export_invoices_view.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "control/drug_store/export_con.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/my_app_bar.h"
#include "model/function/date_pick_range.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/services.h"
#include "view/drug_store/drug_store_form_parts.h"
#include "view/users/user_details.h"
#include "widgets/busy_button.h"
#include "widgets/plain_text.h"

namespace {

using ChoiceSource = QCoro::Task<QList<QVariantMap>> (ExportCon::*)(QString);

// Loads one choice list through the given ExportCon method and wraps each map in a QVariant for
// the drop menu. The locked shared pointer lives in the coroutine frame, so the controller cannot
// be destroyed while the answer is awaited; if it has already gone, the list is empty. The
// arguments are taken by value because references could dangle across the suspension.
QCoro::Task<QVariantList> exportChoices(std::weak_ptr<ExportCon> weak,
                                        ChoiceSource source,
                                        QString filter) {
  auto controller = weak.lock();
  if (!controller) {
    co_return QVariantList();
  }
  QVariantList items;
  for (const QVariantMap& choice : co_await (controller.get()->*source)(std::move(filter))) {
    items << choice;
  }
  co_return items;
}

QString exportKey(const QVariant& item, const char* key) {
  return item.toMap().value(QLatin1String(key)).toString();
}

// Keeps the order and the duplicates of the items; an item without the key gives an empty text, so
// the result is as long as the input.
QStringList keysOf(const QVariantList& items, const char* key) {
  QStringList texts;
  for (const QVariant& item : items) {
    texts << exportKey(item, key);
  }
  return texts;
}

// The picked range is kept within the years the invoices are kept for.
const QDate kExportFirstDay(2025, 1, 1);
const QDate kExportLastDay(2030, 1, 1);

}  // namespace

ExportInvoicesView::ExportInvoicesView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("ExportInvoicesView"));
  controller_ = Services::instance().put(std::make_shared<ExportCon>());
  follow(controller_);
  // Callbacks of the fields use this raw pointer, which is valid as long as the fields are,
  // because the destructor deletes them while controller_ still holds the object. The list loaders
  // get the weak pointer instead, as a running request is not tied to a field's lifetime.
  // Capturing the shared pointer in a field would let that field keep the controller alive.
  ExportCon* con = controller_.get();
  const std::weak_ptr<ExportCon> weak = controller_;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(
      new MyAppBar(QStringLiteral("Export Invoices"), true, std::nullopt, nullptr, 70, this));
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("exportScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  content_ = new QWidget;
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(12, 12, 12, 24);

  picture_ = new QLabel(content_);
  picture_->setObjectName(QStringLiteral("exportPicture"));
  picture_->setProperty("resource", QStringLiteral("assets/img/Spreadsheets.png"));
  picture_->setPixmap(QPixmap(QStringLiteral(":/assets/img/Spreadsheets.png")));
  picture_->setScaledContents(true);
  picture_->setFixedHeight(250);
  // Without an explicit minimum the label would ask for the full width of its pixmap; with 1 it
  // can shrink with a narrow window, and the scaled contents follow.
  picture_->setMinimumWidth(1);
  column->addWidget(picture_);

  CustomTextFormFieldArgs date;
  date.controller = &con->dateController;
  date.labelText = QStringLiteral("Date");
  date.prefixIcon = AppIcons::calendar();
  date.maxLines = 1;
  date.onTap = [this] { pickRange(); };
  date_ = new CustomTextFormField(date, content_);
  date_->lineEdit()->setObjectName(QStringLiteral("exportDate"));
  column->addWidget(date_);

  CustomDropMenuMultiArgs zones;
  zones.items = variantsOf(con->userZoneList);
  // The earlier choice goes into inChoiceOrder along with the new ticks, so chosenZones has to be
  // read before chooseZones is called with the result.
  zones.onChanged = [con](const QVariantList& ticked) {
    con->chooseZones(textsOf(inChoiceOrder(variantsOf(con->chosenZones), ticked)));
  };
  zones.title = QStringLiteral("Zone (Optional)");
  zones.common.labelText = QStringLiteral("Zone (Optional)");
  zones_ = new CustomDropMenuMulti(std::move(zones), content_);
  zones_->setObjectName(QStringLiteral("exportZones"));
  column->addWidget(zones_);

  CustomDropMenuMultiArgs regions;
  regions.asyncItems = [weak](QString filter) {
    return exportChoices(weak, &ExportCon::getRegionData, std::move(filter));
  };
  regions.itemAsString = [](const QVariant& item) { return exportKey(item, "region"); };
  regions.itemBuilder = [](const QVariant& item, bool selected) {
    return optionView(exportKey(item, "region"), exportKey(item, "zone"), QString(), selected);
  };
  // The ticked entries are maps with a region and its zone, while chosenRegions holds plain names.
  // Both lists are reduced to names first, so that they can be compared: a ticked {region: "A",
  // zone: "N"} becomes "A", which matches an "A" chosen earlier. The zone serves only as the
  // second text of the option.
  regions.onChanged = [con](const QVariantList& ticked) {
    QVariantList before;
    for (const QString& region : con->chosenRegions) {
      before << region;
    }
    QVariantList named;
    for (const QString& region : keysOf(ticked, "region")) {
      named << region;
    }
    con->chooseRegions(textsOf(inChoiceOrder(before, named)));
  };
  regions.showSearchBox = true;
  // The text is chosen when the builder runs, not here, so it follows the zone field as it stands
  // at that moment.
  regions.emptyBuilder = [this] { return regionEmptyView(); };
  regions.title = QStringLiteral("Region (Optional)");
  regions.common.labelText = QStringLiteral("Region (Optional)");
  regions_ = new CustomDropMenuMulti(std::move(regions), content_);
  regions_->setObjectName(QStringLiteral("exportRegions"));
  column->addWidget(regions_);

  CustomDropMenuMultiArgs items;
  items.asyncItems = [weak](QString filter) {
    return exportChoices(weak, &ExportCon::getItemsData, std::move(filter));
  };
  items.itemAsString = [](const QVariant& item) { return exportKey(item, "items"); };
  items.itemBuilder = [](const QVariant& item, bool selected) {
    return optionView(exportKey(item, "items"), QString(), QString(), selected);
  };
  // Same reduction as for the regions, with the key "items": the chosen items are plain names and
  // the ticked ones are maps, so only the names are handed on.
  items.onChanged = [con](const QVariantList& ticked) {
    QVariantList before;
    for (const QString& item : con->chosenItems) {
      before << item;
    }
    QVariantList named;
    for (const QString& item : keysOf(ticked, "items")) {
      named << item;
    }
    con->chooseItems(textsOf(inChoiceOrder(before, named)));
  };
  items.showSearchBox = true;
  items.emptyBuilder = [this] { return itemEmptyView(); };
  items.title = QStringLiteral("Item (Optional)");
  items.common.labelText = QStringLiteral("Item (Optional)");
  items_ = new CustomDropMenuMulti(std::move(items), content_);
  items_->setObjectName(QStringLiteral("exportItems"));
  column->addWidget(items_);

  summary_ = new QCheckBox(QStringLiteral("Show Summarized Items"), content_);
  summary_->setObjectName(QStringLiteral("showSummarized"));
  summary_->setCursor(Qt::PointingHandCursor);
  // The box and con->summary are tied both ways: a tick sets the value, and the listener further
  // down sets the box. The round trip ends there because the listener leaves a box alone that
  // already agrees.
  connect(summary_, &QCheckBox::toggled, this, [con](bool on) { con->summary.set(on); });
  column->addSpacing(8);
  column->addWidget(summary_);
  summaryLine_ = new PlainLabel(
      QStringLiteral("Check this box to export only summary information."), content_);
  summaryLine_->setObjectName(QStringLiteral("summaryLine"));
  summaryLine_->setWordWrap(true);
  column->addWidget(summaryLine_);

  export_ = new ButtonDownload(
      QStringLiteral("Export"), [con] { return con->pressExport(); }, AppColor::peach, false,
      content_);
  export_->button()->setObjectName(QStringLiteral("exportInvoices"));
  export_->button()->setMinimumWidth(320);
  // With "Download Complete!" under it the button reads "Export" again at
  // once: a "Waiting..." above the finished line would say the opposite.
  connect(export_->button(), &BusyButton::stateChanged, this, [this, con](BusyButton::State state) {
    // Both conditions are needed: a press that completes with the progress below 100, for example
    // because nothing was downloaded, keeps the button's own completed look.
    if (state == BusyButton::State::completed && con->progress() >= 100.0) {
      export_->button()->reset();
    }
  });
  column->addWidget(export_);

  progress_ = new QLabel(content_);
  progress_->setObjectName(QStringLiteral("exportProgress"));
  progress_->setAlignment(Qt::AlignCenter);
  column->addWidget(progress_);
  column->addStretch();

  scroll->setWidget(usersColumn(content_));
  layout->addWidget(scroll, 1);
  // The listeners are registered once all widgets they touch exist, and refresh() then fills in
  // the starting state.
  con->progress.listen(this, [this](const double& value) { showProgress(value); });
  con->summary.listen(this, [this](const bool& on) {
    if (summary_->isChecked() != on) {
      summary_->setChecked(on);
    }
  });
  refresh();
}

// Runs while controller_ is still held. Left to Qt, the fields would be deleted by the QWidget
// base destructor, which comes after the members are released, and the date field would then be
// left with a pointer to a dateController that may be gone. The QPointer is null if the content
// was deleted earlier, and deleting null does nothing.
ExportInvoicesView::~ExportInvoicesView() {
  delete content_;
}

// The picker opens with the controller's current range and may be answered after this screen is
// closed, so the callback locks a weak pointer and drops the answer if the controller no longer
// exists.
void ExportInvoicesView::pickRange() {
  const std::weak_ptr<ExportCon> weak = controller_;
  detach(datePickRangeDesign(
      controller_->startDate, controller_->endDate,
      [weak](const QString& start, const QString& end) {
        if (auto controller = weak.lock()) {
          controller->setRange(start, end);
        }
      },
      {}, kExportFirstDay, kExportLastDay));
}

QWidget* ExportInvoicesView::regionEmptyView() const {
  return notFoundView(controller_->zonesController.text().isEmpty()
                          ? QStringLiteral("Please select the zone first")
                          : QStringLiteral("Region Not Found"),
                      QString(), "", {});
}

QWidget* ExportInvoicesView::itemEmptyView() const {
  return notFoundView(controller_->dateController.text().isEmpty()
                          ? QStringLiteral("Please select a date range")
                          : QStringLiteral("No items found"),
                      QString(), "", {});
}

QString ExportInvoicesView::progressText() const {
  return progress_->text();
}

void ExportInvoicesView::showProgress(double progress) {
  if (progress >= 100.0) {
    progress_->setText(QStringLiteral("Download Complete!"));
    TextStyle{fontStyle15Bold().font, AppColor::green}.applyTo(progress_);
  } else if (progress > 0.0) {
    progress_->setText(QStringLiteral("%1%").arg(std::lround(progress)));
    QFont font = fontStyle15Bold().font;
    font.setPixelSize(16);
    TextStyle{font, AppTheme::current().onSurface}.applyTo(progress_);
  } else {
    progress_->clear();
  }
}

void ExportInvoicesView::refresh() {
  const ExportCon* con = controller_.get();
  const TextStyle line{fontStyle15().font, AppTheme::current().onSurface};
  line.applyTo(summary_);
  TextStyle{fontStyle15Grey().font, fontStyle15Grey().color}.applyTo(summaryLine_);
  // The regions and items lists ask afresh; their chosen texts stay.
  QVariantList zones = variantsOf(con->chosenZones);
  // The selection is written only when it differs, so a refresh that changes nothing here leaves
  // the zones menu untouched.
  if (zones_->selectedItems() != zones) {
    zones_->setSelectedItems(zones);
  }
  // Rewrites the line even when the value is unchanged, because its colour comes from the current
  // theme.
  showProgress(con->progress());
}
