/*
 * Builds the pharmacy insert form over a PharmacyFormCon that it registers and holds. The text
 * fields are bound to the controller's text controllers, the two menus report choices through its
 * choose methods, and every field joins its formKey with a validator. Data flows back in
 * refresh(), which copies the controller's zone into the zone menu. Many callbacks keep a plain
 * pointer to the controller, so the destructor removes the fields while controller_ is still held.
 */
#include "view/drug_store/pharmacy_form_view.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "control/drug_store/pharmacy_form_con.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/my_app_bar.h"
#include "model/function/arabic_number_formatter.h"
#include "model/list/applist.h"
#include "model/theme/apptheme.h"
#include "state/services.h"
#include "view/drug_store/drug_store_form_parts.h"
#include "view/users/personal_fields.h"
#include "view/users/user_details.h"

namespace {

// Both parameters are taken by value because the coroutine can suspend, and references to the
// caller's objects might not last until it resumes.
QCoro::Task<QVariantList> pharmacyRegionItems(std::weak_ptr<PharmacyFormCon> weak, QString query) {
  // The locked pointer lives in the coroutine's frame, so the controller stays alive across the
  // co_await even if the screen closes meanwhile. If it is already gone, the menu gets an empty
  // list.
  auto controller = weak.lock();
  if (!controller) {
    co_return QVariantList();
  }
  QVariantList items;
  for (const QVariantMap& region : co_await controller->getRegionData(std::move(query))) {
    items << region;
  }
  co_return items;
}

// An item that is no map, or has no "region" key, gives an empty string.
QString regionOf(const QVariant& item) {
  return item.toMap().value(QStringLiteral("region")).toString();
}

CustomTextFormField* pharmacyField(CustomTextFormFieldArgs args,
                                   const char* name,
                                   QWidget* parent) {
  // One line is forced whatever the caller put in args. The object name goes on the inner line
  // edit, so a search by name finds the editor and not the wrapper around it.
  args.maxLines = 1;
  auto* field = new CustomTextFormField(std::move(args), parent);
  field->lineEdit()->setObjectName(QString::fromLatin1(name));
  return field;
}

}  // namespace

PharmacyFormView::PharmacyFormView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("PharmacyFormView"));
  controller_ = Services::instance().put(std::make_shared<PharmacyFormCon>());
  follow(controller_);
  PharmacyFormCon* con = controller_.get();
  // The region search gets a weak pointer, unlike the other callbacks, because its task can still
  // be running when the fields are gone.
  const std::weak_ptr<PharmacyFormCon> weak = controller_;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(
      new MyAppBar(QStringLiteral("Pharmacy Insert"), true, std::nullopt, nullptr, 70, this));
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("pharmacyForm"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  form_ = new QWidget;
  auto* fields = new QVBoxLayout(form_);
  fields->setContentsMargins(12, 8, 12, 24);

  CustomTextFormFieldArgs name;
  name.controller = &con->nameController;
  name.textDirection = Qt::RightToLeft;
  name.validator = &PharmacyFormCon::checkName;
  name.autovalidateMode = AutovalidateMode::onUserInteraction;
  name.form = &con->formKey;
  addCaptioned(fields, QStringLiteral("Pharmacy Name"),
               pharmacyField(std::move(name), "pharmacyName", form_));

  CustomDropMenuArgs zone;
  zone.items = variantsOf(AppList::zonesList());
  zone.itemBuilder = [](const QVariant& item, bool selected) {
    return optionView(item.toString(), QString(), QString(), selected);
  };
  zone.onChanged = [con](const QVariant& item) { con->chooseZone(item.toString()); };
  // The item passed in is ignored: the controller's own record of the choice decides, for the
  // region below as well.
  zone.validator = [con](const QVariant&) { return con->checkZone(); };
  zone.common.form = &con->formKey;
  zone_ = new CustomDropMenu(std::move(zone), form_);
  zone_->setObjectName(QStringLiteral("pharmacyZone"));
  addCaptioned(fields, QStringLiteral("Pharmacy Zone"), zone_);

  CustomDropMenuArgs region;
  region.asyncItems = [weak](QString query) { return pharmacyRegionItems(weak, std::move(query)); };
  region.itemAsString = &regionOf;
  region.itemBuilder = [](const QVariant& item, bool selected) {
    return optionView(regionOf(item), QString(), QString(), selected);
  };
  // The whole map of the region is passed on, not just the name that the menu displays.
  region.onChanged = [con](const QVariant& item) { con->chooseRegion(item.toMap()); };
  region.validator = [con](const QVariant&) { return con->checkRegion(); };
  region.showSearchBox = true;
  region.common.form = &con->formKey;
  region_ = new CustomDropMenu(std::move(region), form_);
  region_->setObjectName(QStringLiteral("pharmacyRegion"));
  addCaptioned(fields, QStringLiteral("Pharmacy Region"), region_);

  CustomTextFormFieldArgs number;
  number.controller = &con->numberController;
  number.keyboardType = KeyboardType::number;
  number.inputFormatters = std::vector<TextInputFormatter>{ArabicToWesternNumberFormatter()};
  number.validator = &PharmacyFormCon::checkNumber;
  number.autovalidateMode = AutovalidateMode::onUserInteraction;
  number.form = &con->formKey;
  addCaptioned(fields, QStringLiteral("Pharmacy No"),
               pharmacyField(std::move(number), "pharmacyNo", form_));

  CustomTextFormFieldArgs address;
  address.controller = &con->addressController;
  address.validator = &PharmacyFormCon::checkAddress;
  address.form = &con->formKey;
  addCaptioned(fields, QStringLiteral("Pharmacy Adress (Near By)"),
               pharmacyField(std::move(address), "pharmacyAdress", form_));

  insert_ = new ButtonDownload(
      QStringLiteral("Insert"), [con] { return con->insertPharmacy(); }, AppColor::peach, false,
      form_);
  insert_->button()->setObjectName(QStringLiteral("insertPharmacy"));
  insert_->button()->setMinimumWidth(320);
  fields->addWidget(insert_);
  fields->addStretch();

  scroll->setWidget(usersColumn(form_));
  layout->addWidget(scroll, 1);
  // Runs last because it needs zone_; a zone the controller already holds is shown from the start.
  refresh();
}

// The body runs before the members are released, so the fields can still reach formKey and their
// text controllers. form_ is a QPointer: if the form was destroyed earlier it is null and the
// delete does nothing.
PharmacyFormView::~PharmacyFormView() {
  // The fields are the form's children.
  delete form_;
}

void PharmacyFormView::refresh() {
  const PharmacyFormCon* con = controller_.get();
  // Empty text becomes an invalid QVariant, meaning no selection, rather than a selected empty
  // string.
  const QVariant zone =
      con->zoneController.text().isEmpty() ? QVariant() : QVariant(con->zoneController.text());
  // Setting only a differing value keeps repeated refreshes from touching a menu that is already
  // right.
  if (zone_->selectedItem() != zone) {
    zone_->setSelectedItem(zone);
  }
}
