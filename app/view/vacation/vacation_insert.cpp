#include "view/vacation/vacation_insert.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "control/vacation/vacation_insert_con.h"
#include "model/design/button_download.h"
#include "model/design/card_frame.h"
#include "model/design/card_page.h"
#include "model/design/choice_row.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/design/my_app_bar.h"
#include "model/function/arabic_number_formatter.h"
#include "model/list/applist.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/services.h"

namespace {

const QString kVacationRequired = QStringLiteral("This is required");

std::optional<QString> vacationRequired(const QString& text) {
  return text.isEmpty() ? std::optional<QString>(kVacationRequired) : std::nullopt;
}

// A leader as the list shows it: the job title in front, the name in bold
// over the zone.
QWidget* vacationLeaderRow(const QVariant& item, bool selected) {
  const QVariantMap leader = item.toMap();
  return choiceRow(leader.value(QStringLiteral("name")).toString(),
                   leader.value(QStringLiteral("zone")).toString(),
                   leader.value(QStringLiteral("position")).toString(), selected);
}

}  // namespace

VacationInsert::VacationInsert(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("VacationInsert"));
  controller_ = Services::instance().put(std::make_shared<VacationInsertCon>());
  follow(controller_);
  VacationInsertCon* con = controller_.get();
  std::shared_ptr<VacationInsertCon> owner = controller_;
  FormKey* key = &con->formKey;

  QVBoxLayout* layout = appBarColumn(this, QStringLiteral("New Vacation"), true);
  auto* scroll = new CardPage(this);
  scroll->setObjectName(QStringLiteral("vacationFormScroll"));
  form_ = scroll->card();
  QVBoxLayout* fields = scroll->column();

  fields->addWidget(new CustomTextLabel(QStringLiteral("Day/s"), form_));
  days_ = new CustomTextFormField(
      {.controller = con->days.get(),
       .hintText = QStringLiteral("How Many Day(s)"),
       .keyboardType = KeyboardType::number,
       .maxLines = 1,
       .validator = &VacationInsertCon::checkDays,
       // Days changed after the dates would send a stale last day.
       .onChanged = [con](const QString&) { con->clearDates(); },
       .onTap = [con] { con->clearDates(); },
       .inputFormatters = std::vector<TextInputFormatter>{ArabicToWesternNumberFormatter()},
       .form = key},
      form_);
  days_->editor()->setObjectName(QStringLiteral("vacationDays"));
  fields->addWidget(days_);

  fields->addWidget(new CustomTextLabel(QStringLiteral("Vacation Start Date"), form_));
  start_ = new CustomTextFormField({.controller = con->from.get(),
                                    .hintText = QStringLiteral("Vacation Start Date"),
                                    .prefixIcon = AppIcons::calendar(),
                                    .keyboardType = KeyboardType::none,
                                    .maxLines = 1,
                                    .readOnly = true,
                                    .validator = &vacationRequired,
                                    .onTap = [owner] { detach(owner->pickStartDate()); },
                                    .form = key},
                                   form_);
  start_->editor()->setObjectName(QStringLiteral("vacationStart"));
  fields->addWidget(start_);

  endBlock_ = new QWidget(form_);
  auto* endColumn = new QVBoxLayout(endBlock_);
  endColumn->setContentsMargins(0, 0, 0, 0);
  endColumn->setSpacing(0);
  endColumn->addWidget(new CustomTextLabel(QStringLiteral("Vacation End Date"), endBlock_));
  end_ = new CustomTextFormField({.controller = con->to.get(),
                                  .hintText = QStringLiteral("Vacation End Date"),
                                  .prefixIcon = AppIcons::calendar(),
                                  .keyboardType = KeyboardType::none,
                                  .maxLines = 1,
                                  .enabled = false,
                                  .readOnly = true},
                                 endBlock_);
  end_->editor()->setObjectName(QStringLiteral("vacationEnd"));
  endColumn->addWidget(end_);
  fields->addWidget(endBlock_);

  fields->addWidget(new CustomTextLabel(QStringLiteral("Reason of vacation"), form_));
  CustomDropMenuArgs reasonArgs;
  reasonArgs.items = variantsOf(AppList::vacationReasonList());
  reasonArgs.onChanged = [con](const QVariant& item) {
    con->reasonController->setText(item.toString());
  };
  reasonArgs.validator = [con](const QVariant& item) {
    return !item.isValid() || con->reasonController->text().isEmpty()
               ? std::optional<QString>(kVacationRequired)
               : std::nullopt;
  };
  reasonArgs.common.hintText = QStringLiteral("What is the reason for the vacation?");
  reasonArgs.common.form = key;
  reason_ = new CustomDropMenu(std::move(reasonArgs), form_);
  reason_->setObjectName(QStringLiteral("vacationReason"));
  fields->addWidget(reason_);

  fields->addWidget(
      new CustomTextLabel(QStringLiteral("Please select a leader for your team."), form_));
  CustomDropMenuMultiArgs leaderArgs;
  leaderArgs.asyncItems = [owner](QString query) { return owner->getLeaderList(query); };
  leaderArgs.itemAsString = [](const QVariant& item) {
    return item.toMap().value(QStringLiteral("name")).toString();
  };
  leaderArgs.itemBuilder = &vacationLeaderRow;
  // The leaders are told in the order they were chosen.
  leaderArgs.onChanged = [con](const QVariantList& chosen) {
    con->chooseLeaders(inChoiceOrder(con->chosenLeaders, chosen));
  };
  leaderArgs.validator = [](const QVariantList& chosen) {
    return chosen.isEmpty() ? std::optional<QString>(QStringLiteral("Please select from the list"))
                            : std::nullopt;
  };
  leaderArgs.showSearchBox = true;
  leaderArgs.common.hintText = QStringLiteral("Choose from the list");
  leaderArgs.common.form = key;
  leaders_ = new CustomDropMenuMulti(std::move(leaderArgs), form_);
  leaders_->setObjectName(QStringLiteral("vacationLeaders"));
  fields->addWidget(leaders_);

  add_ = new ButtonDownload(
      QStringLiteral("Add New Vacation"), [owner] { return owner->addVacation(); }, AppColor::peach,
      false, form_);
  add_->button()->setObjectName(QStringLiteral("addNewVacation"));
  add_->button()->setMinimumWidth(280);
  fields->addSpacing(12);
  fields->addWidget(add_);

  layout->addWidget(scroll, 1);
  refresh();
}

VacationInsert::~VacationInsert() {
  // The fields leave the controller's form before the controller may go.
  delete form_;
}

void VacationInsert::refresh() {
  endBlock_->setVisible(!controller_->to->text().isEmpty());
}
