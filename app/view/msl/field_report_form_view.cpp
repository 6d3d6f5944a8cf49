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
#include "model/function/date_pick.h"
#include "model/list/applist.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/services.h"
#include "view/msl/field_doctor_field.h"
#include "view/msl/msl_form_parts.h"
#include "view/msl/msl_user_choice.h"
#include "view/report/no_item_found.h"
#include "view/report/report_icons.h"

namespace {

const char* const kFieldWaiting = "fieldLoadingText";

QString fieldUserName(const QVariant& entry) {
  return entry.toMap().value(QStringLiteral("name")).toString();
}

QCoro::Task<QVariantList> fieldUsersMatching(std::shared_ptr<FieldReportFormCon> controller,
                                             QString filter) {
  co_return co_await controller->getUserData(filter);
}

QCoro::Task<QVariantList> fieldItemsMatching(std::shared_ptr<FieldReportFormCon> controller,
                                             QString filter) {
  co_return variantsOf(co_await controller->loadItemsFromVesko(filter));
}

QStackedWidget* fieldStack(QWidget* choice, const QString& waiting, QWidget* parent) {
  auto* stack = new QStackedWidget(parent);
  choice->setParent(stack);
  stack->addWidget(choice);
  stack->addWidget(mslWaitingBlock(waiting, kFieldWaiting, stack));
  return stack;
}

}  // namespace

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
  TextEditingController* dateText = &con->date;
  date_ = new CustomTextFormField({.controller = dateText,
                                   .hintText = QStringLiteral("Enter the date of field"),
                                   .prefixIcon = AppIcons::calendar(),
                                   .keyboardType = KeyboardType::none,
                                   .maxLines = 1,
                                   .readOnly = true,
                                   .showCursor = false,
                                   .validator = &FieldReportFormCon::required,
                                   .onTap = [dateText] { detach(datePickSynf(dateText)); },
                                   .form = key},
                                  card);
  date_->lineEdit()->setObjectName(QStringLiteral("fieldReportDate"));
  date_->lineEdit()->setCursor(Qt::PointingHandCursor);
  column->addWidget(date_);

  column->addWidget(new CustomTextLabel(QStringLiteral("Med. Rep. Name"), card));
  column->addWidget(userChooser(card));
  column->addWidget(aloneZoneChooser(card));

  column->addWidget(new CustomTextLabel(QStringLiteral("Doctor Name"), card));
  doctor_ = new FieldDoctorField(controller_);
  doctorStack_ = fieldStack(doctor_, QStringLiteral("Please wait while loading Dr's list"), card);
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
  refresh();
}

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
  connect(reloadUsers_, &QToolButton::clicked, con, [con] { detach(con->updateUserList()); });

  CustomDropMenuArgs args;
  args.asyncItems = [controller](QString filter) { return fieldUsersMatching(controller, filter); };
  if (con->isEdit) {
    args.selectedItem = QVariantMap{{QStringLiteral("name"), con->medRepName.text()}};
  }
  args.itemAsString = &fieldUserName;
  args.itemBuilder = [](const QVariant& entry, bool current) {
    return mslUserEntry(entry, current, true);
  };
  args.onChanged = [con](const QVariant& entry) { con->chooseUser(entry.toMap()); };
  args.validator = [con](const QVariant& chosen) -> std::optional<QString> {
    if (!chosen.isValid()) {
      return FieldReportFormCon::checkUser(QString());
    }
    if (const auto missing = FieldReportFormCon::checkUser(fieldUserName(chosen))) {
      return missing;
    }
    return FieldReportFormCon::checkUser(con->medRepName.text());
  };
  args.showSearchBox = true;
  args.emptyBuilder = [this, controller] {
    CustomDropMenu* menu = user_;
    return mslNoUserFound(controller->usersReloaded, [controller, menu] {
      menu->closeMenu();
      detach(controller->updateUserList());
    });
  };
  args.common.hintText = QStringLiteral("Choose from the list.");
  args.common.prefixIconButton = reloadUsers_;
  args.common.form = &con->formKey;
  user_ = new CustomDropMenu(std::move(args));
  user_->setObjectName(QStringLiteral("fieldMedRep"));
  userStack_ = fieldStack(user_, QStringLiteral("Please wait while loading user list"), parent);
  return userStack_;
}

QWidget* FieldReportFormView::aloneZoneChooser(QWidget* parent) {
  FieldReportFormCon* con = controller_.get();
  aloneBlock_ = new QWidget(parent);
  auto* column = new QVBoxLayout(aloneBlock_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new CustomTextLabel(QStringLiteral("Zone"), aloneBlock_));
  CustomDropMenuArgs args;
  args.items = variantsOf(AppList::zonesList());
  args.selectedItem = chosenItem(con->aloneZone.text());
  args.onChanged = [con](const QVariant& zone) { con->chooseAloneZone(zone.toString()); };
  args.common.labelText = QStringLiteral("Select Zone");
  aloneZone_ = new CustomDropMenu(std::move(args), aloneBlock_);
  aloneZone_->setObjectName(QStringLiteral("fieldAloneZone"));
  column->addWidget(aloneZone_);
  return aloneBlock_;
}

QWidget* FieldReportFormView::itemChooser(QWidget* parent) {
  FieldReportFormCon* con = controller_.get();
  auto controller = controller_;
  CustomDropMenuMultiArgs args;
  args.asyncItems = [controller](QString filter) { return fieldItemsMatching(controller, filter); };
  args.selectedItems = variantsOf(con->chosenItems());
  args.onChanged = [con](const QVariantList& ticked) { con->chooseItems(textsOf(ticked)); };
  args.validator = [](const QVariantList& ticked) -> std::optional<QString> {
    return ticked.isEmpty() ? FieldReportFormCon::required(QString()) : std::nullopt;
  };
  args.showSearchBox = true;
  args.title = QStringLiteral("Choose product");
  args.emptyBuilder = [this] { return noItemFound(); };
  args.common.hintText = QStringLiteral("Choose product from list.");
  args.common.form = &con->formKey;
  items_ = new CustomDropMenuMulti(std::move(args));
  items_->setObjectName(QStringLiteral("fieldItems"));
  itemStack_ = fieldStack(items_, QStringLiteral("Loading items..."), parent);
  return itemStack_;
}

QWidget* FieldReportFormView::noItemFound() {
  FieldReportFormCon* con = controller_.get();
  if (con->itemsReloaded) {
    return noItemText();
  }
  auto controller = controller_;
  CustomDropMenuMulti* menu = items_;
  return noItemWithReload([controller, menu] {
    menu->closeMenu();
    detach(controller->fetchItemsAndStoreVesko());
  });
}

void FieldReportFormView::refresh() {
  FieldReportFormCon* con = controller_.get();
  userStack_->setCurrentIndex(con->usersLoading ? 1 : 0);
  aloneBlock_->setVisible(con->medRepName.text() == FieldReportFormCon::kAlone);
  doctorStack_->setCurrentIndex(con->doctorsLoading() ? 1 : 0);
  itemStack_->setCurrentIndex(con->itemsLoading ? 1 : 0);
  // Also after a switch of the theme.
  mslRestyleWaiting(this, kFieldWaiting);
  const QColor icon = Appearance::instance().isDark() ? AppColor::peach : QColor(Qt::black);
  reloadUsers_->setIcon(glyphIcon(ReportIcons::reload(), icon, 20));
  doctor_->refresh();
}
