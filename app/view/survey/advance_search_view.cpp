/*
 * Builds the search form on a shared SearchCon, which owns the form key and the texts. The text
 * fields work directly on the controller's TextEditingController objects, whereas the zone menu
 * holds its own selection: its callbacks report a choice to the controller, and refresh() carries
 * the controller's zone back into the menu. restyle() and refresh() use card_ and zone_, so the
 * constructor calls them once the form is built.
 */
#include "view/survey/advance_search_view.h"

#include <QFrame>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "control/survey/searchcon.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/design/responsive_design.h"
#include "model/list/applist.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/services.h"

namespace {

QVariantList zoneItems() {
  QVariantList items;
  for (const QString& zone : AppList::zonesList()) {
    items << zone;
  }
  return items;
}

}  // namespace

AdvanceSearchView::AdvanceSearchView(QWidget* parent) : Screen(parent) {
  // The controller in use is the one put() returns, which can be one registered earlier rather
  // than the object made here.
  controller_ = Services::instance().put(std::make_shared<SearchCon>());
  follow(controller_);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  layout->addWidget(scroll);

  card_ = new QFrame;
  card_->setObjectName(QStringLiteral("advanceSearchCard"));
  auto* entries = new QVBoxLayout(card_);
  entries->setContentsMargins(0, 12, 0, 12);
  entries->setSpacing(0);
  // The callbacks capture this copy instead of the view. Members are destroyed before child
  // widgets, so controller_ goes first, and the copies keep the controller alive for fields that
  // still hold raw pointers into it.
  auto controller = controller_;
  entries->addWidget(new CustomTextLabel(QStringLiteral("Zone"), card_));
  zone_ = new CustomDropMenu(
      {.items = zoneItems(),
       .onChanged = [controller](const QVariant& zone) { controller->chooseZone(zone); },
       .onSaved = [controller](const QVariant& zone) { controller->chooseZone(zone); },
       .validator = [controller](const QVariant& zone) { return controller->validateZone(zone); },
       .showSearchBox = true,
       .common = {.hintText = QStringLiteral("Zone of the Dr."),
                  .form = controller_->formKey.get()}},
      card_);
  zone_->setObjectName(QStringLiteral("searchZone"));
  entries->addWidget(zone_);
  entries->addWidget(new CustomTextLabel(QStringLiteral("Name"), card_));
  name_ = textField("searchName", QStringLiteral("Name of the Dr."), controller_->drname, card_);
  entries->addWidget(name_);
  entries->addWidget(new CustomTextLabel(QStringLiteral("Pharmacy name"), card_));
  pharmacy_ = textField("searchPharmacy", QStringLiteral("Enter pharmacy name"),
                        controller_->pharmacy, card_);
  entries->addWidget(pharmacy_);
  entries->addWidget(new CustomTextLabel(QStringLiteral("Speciality"), card_));
  speciality_ = textField("searchSpeciality", QStringLiteral("Enter the speciality"),
                          controller_->speciality, card_);
  entries->addWidget(speciality_);
  search_ = new ButtonDownload(
      QStringLiteral("Search"), [controller] { return controller->searchResponse(); },
      AppColor::peach, false, card_);
  search_->button()->setObjectName(QStringLiteral("advanceSearch"));
  entries->addWidget(search_);

  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(12, 16, 12, 16);
  column->addWidget(new ResponsiveDesign(card_, page));
  column->addStretch(1);
  scroll->setWidget(page);
  scroll->viewport()->setAutoFillBackground(false);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
  refresh();
}

// `text` is only read through get(): the controller keeps ownership, and the field works on the
// same object. The object name goes on the inner line edit, not on the returned field.
CustomTextFormField* AdvanceSearchView::textField(const char* objectName,
                                                  const QString& hint,
                                                  std::unique_ptr<TextEditingController>& text,
                                                  QWidget* parent) {
  auto controller = controller_;
  auto* field = new CustomTextFormField(
      {.controller = text.get(),
       .hintText = hint,
       .maxLines = 1,
       .validator = [controller](const QString& typed) { return controller->validateTexts(typed); },
       .onChanged = [controller](const QString& typed) { controller->textEntered(typed); },
       .form = controller_->formKey.get()},
      parent);
  field->lineEdit()->setObjectName(QLatin1String(objectName));
  return field;
}

void AdvanceSearchView::refresh() {
  const QVariant chosen = zone_->selectedItem();
  const QString zone = controller_->zone->text();
  // An empty zone text leaves the menu's choice as it is, and an equal one sets nothing again.
  // With the text "Basra" and no choice in the menu, the menu is set to "Basra".
  if (!zone.isEmpty() && chosen.toString() != zone) {
    zone_->setSelectedItem(zone);
  }
}

// The colour is written into the style sheet as text, so a theme change needs a new sheet. The
// selector must match the card's object name, and it keeps the background and rounding off the
// card's children.
void AdvanceSearchView::restyle() {
  card_->setStyleSheet(QStringLiteral("#advanceSearchCard { background: %1; border-radius: 16px; }")
                           .arg(AppTheme::current().cardColor.name()));
}
