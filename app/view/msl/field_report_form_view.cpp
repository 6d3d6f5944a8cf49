/*
 * Builds the form for adding or updating a field report once and then keeps it in step with the
 * controller. Date, notes and evaluation edit the controller's text controllers directly, while
 * the choosers report picks through its choose methods. The user, doctor and product choosers each
 * sit in a stack with a waiting text as second page, and refresh() selects the page from the
 * loading flags. refresh() tests no widget for null, so the constructor has to make every part,
 * the reload button and zone block included, before calling it.
 */
#include "view/msl/field_report_form_view.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/msl/field_report_form_con.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/list/applist.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/services.h"
#include "view/msl/field_doctor_field.h"
#include "view/msl/msl_date_field.h"
#include "view/msl/msl_form_parts.h"
#include "view/msl/msl_product_choice.h"
#include "view/msl/msl_user_choice.h"
#include "view/report/report_icons.h"

namespace {

// Both parameters are copies that live in the coroutine's frame, so the controller stays alive
// until the lookup has finished, even if the screen closes first.
QCoro::Task<QVariantList> fieldUsersMatching(std::shared_ptr<FieldReportFormCon> controller,
                                             QString filter) {
  co_return co_await controller->getUserData(filter);
}

// Does the same for products, and turns the awaited list into the variants that the chooser works
// with.
QCoro::Task<QVariantList> fieldItemsMatching(std::shared_ptr<FieldReportFormCon> controller,
                                             QString filter) {
  co_return variantsOf(co_await controller->loadItemsFromVesko(filter));
}

}  // namespace

// isEdit is read here for the title, the button's label and the preselected representative, and is
// not looked at again by refresh(). The controller must therefore know its mode as soon as it is
// constructed.
FieldReportFormView::FieldReportFormView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("FieldReportFormView"));
  controller_ = Services::instance().put(std::make_shared<FieldReportFormCon>());
  follow(controller_);
  FieldReportFormCon* con = controller_.get();
  FormKey* key = &con->formKey;
  QVBoxLayout* outer = mslScreenColumn(
      this, con->isEdit ? QStringLiteral("Update Report") : QStringLiteral("Add Report"), true);
  QVBoxLayout* column = mslFormCard(this, outer);
  QWidget* card = column->parentWidget();

  column->addWidget(new CustomTextLabel(QStringLiteral("Date Field"), card));
  date_ = mslDateField(&con->date, QStringLiteral("Enter the date of field"),
                       &FieldReportFormCon::required, key, "fieldReportDate", card);
  column->addWidget(date_);

  column->addWidget(new CustomTextLabel(QStringLiteral("Med. Rep. Name"), card));
  column->addWidget(userChooser(card));
  // The zone block is put into the column in either mode; whether it shows is left to refresh().
  column->addWidget(aloneZoneChooser(card));

  column->addWidget(new CustomTextLabel(QStringLiteral("Doctor Name"), card));
  // The order of adding matters: the doctor field becomes page 0 and the waiting text page 1, the
  // numbers refresh() passes to showMslPage(). Swapping them would show the waiting text when
  // nothing is loading.
  doctorStack_ = new QStackedWidget(card);
  doctor_ = new FieldDoctorField(controller_, doctorStack_);
  doctorStack_->addWidget(doctor_);
  doctorStack_->addWidget(mslLoadingBlock(QStringLiteral("Please wait while loading Dr's list"),
                                          "doctorsLoading", doctorStack_));
  column->addWidget(doctorStack_);

  column->addWidget(new CustomTextLabel(QStringLiteral("List the Product"), card));
  column->addWidget(itemChooser(card));

  column->addWidget(new CustomTextLabel(QStringLiteral("Notes !!"), card));
  notes_ = new CustomTextFormField({.controller = &con->notes,
                                    .hintText = QStringLiteral("Write notes"),
                                    .keyboardType = KeyboardType::multiline,
                                    .validator = &FieldReportFormCon::required,
                                    .form = key},
                                   card);
  // The multiline field is reached through editor(), the one-line evaluation field below through
  // lineEdit().
  notes_->editor()->setObjectName(QStringLiteral("fieldNotes"));
  column->addWidget(notes_);

  column->addWidget(new CustomTextLabel(QStringLiteral("Evaluation (10 Points)"), card));
  evaluation_ = new CustomTextFormField({.controller = &con->evaluation,
                                         .hintText = QStringLiteral("Evaluation the Med. Rep."),
                                         .maxLines = 1,
                                         .validator = &FieldReportFormCon::validateEvaluation,
                                         .form = key},
                                        card);
  evaluation_->lineEdit()->setObjectName(QStringLiteral("fieldEvaluation"));
  column->addWidget(evaluation_);

  send_ = new ButtonDownload(
      con->isEdit ? QStringLiteral("Update") : QStringLiteral("Send"),
      [con] { return con->sendReport(); }, AppColor::peach, false, card);
  send_->button()->setObjectName(QStringLiteral("sendFieldReport"));
  send_->button()->setMinimumWidth(320);
  column->addWidget(send_);

  // The doctor field follows the download as soon as it starts or ends.
  con->doctorsLoading.listen(this, [this](const bool&) { refresh(); });
  // Comes last because it reaches into the stacks, the zone block, the reload button and the
  // doctor field.
  refresh();
}

// Sets three members on the way: reloadUsers_, userStack_ and, through the last argument of
// mslUserChooser(), user_. The reload button has to be made first, since it is handed over as the
// chooser's prefix button.
QWidget* FieldReportFormView::userChooser(QWidget* parent) {
  FieldReportFormCon* con = controller_.get();
  auto controller = controller_;
  reloadUsers_ = new QToolButton;
  reloadUsers_->setObjectName(QStringLiteral("reloadFieldUsers"));
  reloadUsers_->setToolTip(QStringLiteral("Reload user list"));
  reloadUsers_->setAutoRaise(true);
  reloadUsers_->setCursor(Qt::PointingHandCursor);
  reloadUsers_->setFocusPolicy(Qt::NoFocus);
  reloadUsers_->setIconSize(QSize(20, 20));
  reloadUsers_->setStyleSheet(
      QStringLiteral("QToolButton { border: none; background: transparent; }"));
  // The controller is the context object, so the connection ends with it and the bare pointer in
  // the lambda is not used afterwards.
  connect(reloadUsers_, &QToolButton::clicked, con, [con] { detach(con->updateUserList()); });
  // In an edit the chooser starts with a map made from medRepName. It has the single key "name",
  // which is also the key the validator reads, so an untouched preselection is checked like a
  // picked entry.
  userStack_ = mslUserChooser(
      {.users = [controller](QString filter) { return fieldUsersMatching(controller, filter); },
       .onChosen = [con](const QVariantMap& entry) { con->chooseUser(entry); },
       .validator = [con](const QVariant& chosen) -> std::optional<QString> {
         // Two checks in a row: first the entry shown in the chooser, then the name the controller
         // holds. With an entry named "A" but an empty medRepName, the first passes and the second
         // still reports the missing name, so the form cannot pass on a choice the controller did
         // not take over.
         const QString name = chosen.toMap().value(QStringLiteral("name")).toString();
         if (const auto missing = FieldReportFormCon::checkUser(name)) {
           return missing;  // none, or one without a name
         }
         return FieldReportFormCon::checkUser(con->medRepName.text());
       },
       .reloaded = [con] { return con->usersReloaded; },
       .reload = [controller] { detach(controller->updateUserList()); },
       .hint = QStringLiteral("Choose from the list."),
       .form = &con->formKey,
       .selected = con->isEdit
                       ? QVariant(QVariantMap{{QStringLiteral("name"), con->medRepName.text()}})
                       : QVariant(),
       .prefixButton = reloadUsers_},
      parent, &user_);
  user_->setObjectName(QStringLiteral("fieldMedRep"));
  return userStack_;
}

// Label and menu share one block, so that refresh() can show or hide both with a single call.
QWidget* FieldReportFormView::aloneZoneChooser(QWidget* parent) {
  FieldReportFormCon* con = controller_.get();
  aloneBlock_ = new QWidget(parent);
  auto* column = new QVBoxLayout(aloneBlock_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new CustomTextLabel(QStringLiteral("Zone"), aloneBlock_));
  CustomDropMenuArgs args;
  args.items = variantsOf(AppList::zonesList());
  // The stored zone is read only at this point. refresh() changes the block's visibility but never
  // the menu's item.
  args.selectedItem = chosenItem(con->aloneZone.text());
  args.onChanged = [con](const QVariant& zone) { con->chooseAloneZone(zone.toString()); };
  args.common.labelText = QStringLiteral("Select Zone");
  aloneZone_ = new CustomDropMenu(std::move(args), aloneBlock_);
  aloneZone_->setObjectName(QStringLiteral("fieldAloneZone"));
  column->addWidget(aloneZone_);
  return aloneBlock_;
}

// The chooser starts with the products the controller already holds; from then on each change of
// the ticks is written back through chooseItems().
QWidget* FieldReportFormView::itemChooser(QWidget* parent) {
  FieldReportFormCon* con = controller_.get();
  auto controller = controller_;
  itemStack_ = mslProductChooser(
      {.products = [controller](QString filter) { return fieldItemsMatching(controller, filter); },
       .chosen = variantsOf(con->chosenItems()),
       // In the order chosen, so that an edit keeps the stored order.
       .onChanged =
           [con](const QVariantList& ticked) {
             // chosenItems() is read before chooseItems() replaces it, so the earlier order can
             // guide the new one. With B, A stored and A, B, C ticked, B and A keep their places
             // and C follows them.
             con->chooseItems(textsOf(inChoiceOrder(variantsOf(con->chosenItems()), ticked)));
           },
       .validator = [](const QVariantList& ticked) -> std::optional<QString> {
         // An empty list borrows the answer required() gives for an empty text, so the wording
         // stays the same as for the other required fields. One ticked product is enough to pass.
         return ticked.isEmpty() ? FieldReportFormCon::required(QString()) : std::nullopt;
       },
       .reloaded = [con] { return con->itemsReloaded; },
       .reload = [controller] { detach(controller->fetchItemsAndStoreVesko()); },
       .form = &con->formKey},
      parent, &items_);
  items_->setObjectName(QStringLiteral("fieldItems"));
  return itemStack_;
}

// Can be run at any time after construction and as often as needed: it only reads the controller
// and sets pages, visibility and looks, leaving typed text and choices alone.
void FieldReportFormView::refresh() {
  FieldReportFormCon* con = controller_.get();
  showMslPage(userStack_, con->usersLoading ? 1 : 0);
  // The name must equal kAlone exactly for the zone to show. Choosing someone else hides the block
  // here but does not clear the zone.
  aloneBlock_->setVisible(con->medRepName.text() == FieldReportFormCon::kAlone);
  showMslPage(doctorStack_, con->doctorsLoading() ? 1 : 0);
  showMslPage(itemStack_, con->itemsLoading ? 1 : 0);
  // Also after a switch of the theme.
  restyleLoadingTexts(this);
  // The icon is drawn in a fixed colour and cannot follow a theme switch by itself, so it is made
  // again on each refresh. Its size of 20 matches the icon size set on the button.
  const QColor icon = Appearance::instance().isDark() ? AppColor::peach : QColor(Qt::black);
  reloadUsers_->setIcon(glyphIcon(ReportIcons::reload(), icon, 20));
  doctor_->refresh();
}
