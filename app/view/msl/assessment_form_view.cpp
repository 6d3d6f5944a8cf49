#include "view/msl/assessment_form_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "control/msl/assessment_form_controller.h"
#include "model/design/action_buttons.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/design/waiting_indicator.h"
#include "model/list/applist.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/services.h"
#include "view/msl/msl_form_parts.h"
#include "widgets/plain_text.h"

namespace {

constexpr int kQuartileMenuWidth = 170;

QString userName(const QVariant& entry) {
  return entry.toMap().value(QStringLiteral("name")).toString();
}

QCoro::Task<QVariantList> usersMatching(std::shared_ptr<AssessmentFormController> controller,
                                        QString filter) {
  co_return co_await controller->getUserData(filter);
}

QLabel* boldLine(const QString& text, const TextStyle& style, QWidget* parent) {
  auto* label = new PlainLabel(text, parent);
  label->setWordWrap(true);
  style.applyTo(label);
  return label;
}

// A representative in the list: the name in bold, the zone under it.
QWidget* userEntry(const QVariant& entry, bool) {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(12, 6, 12, 6);
  column->setSpacing(2);
  column->addWidget(boldLine(userName(entry), fontStyle15Bold(), view));
  column->addWidget(
      boldLine(entry.toMap().value(QStringLiteral("zone")).toString(), fontStyle15Grey(), view));
  return view;
}

}  // namespace

AssessmentFormView::AssessmentFormView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("AssessmentFormView"));
  controller_ = Services::instance().put(std::make_shared<AssessmentFormController>());
  follow(controller_);
  AssessmentFormController* con = controller_.get();
  QVBoxLayout* outer = mslScreenColumn(this, QStringLiteral("Assessment"), true);
  QVBoxLayout* column = mslFormCard(this, outer);
  QWidget* card = column->parentWidget();

  if (!con->isEditing) {
    column->addWidget(new CustomTextLabel(QStringLiteral("Name"), card));
    column->addWidget(userChooser(card));
  }
  column->addWidget(new CustomTextLabel(QStringLiteral("Select quartile"), card));
  column->addWidget(quartileRow(card));

  const auto& criteria = AssessmentFormController::criteria();
  for (std::size_t i = 0; i < criteria.size(); ++i) {
    const int maximum = criteria[i].maximum;
    column->addWidget(new CustomTextLabel(QString::fromLatin1(criteria[i].label), card));
    scores_[i] = new CustomTextFormField({.controller = &con->scores[i],
                                          .hintText = QString::fromLatin1(criteria[i].hint),
                                          .maxLines = 1,
                                          .validator =
                                              [maximum](const QString& value) {
                                                return AssessmentFormController::validatePoints(
                                                    value, maximum);
                                              },
                                          .form = &con->formKey},
                                         card);
    scores_[i]->lineEdit()->setObjectName(QString::fromLatin1(criteria[i].field));
    column->addWidget(scores_[i]);
  }

  send_ = new ButtonDownload(
      con->hasArguments ? QStringLiteral("Update") : QStringLiteral("Send"),
      [con] { return con->sendAssessment(); }, AppColor::peach, false, card);
  send_->button()->setObjectName(QStringLiteral("sendAssessment"));
  send_->button()->setMinimumWidth(320);
  column->addWidget(send_);
  refresh();
}

QWidget* AssessmentFormView::userChooser(QWidget* parent) {
  userStack_ = new QStackedWidget(parent);
  auto controller = controller_;
  CustomDropMenuArgs args;
  args.asyncItems = [controller](QString filter) { return usersMatching(controller, filter); };
  args.itemAsString = &userName;
  args.itemBuilder = &userEntry;
  args.onChanged = [controller](const QVariant& entry) { controller->chooseUser(entry.toMap()); };
  args.validator = &AssessmentFormController::checkUser;
  args.showSearchBox = true;
  args.emptyBuilder = [this] { return noUserFound(); };
  args.common.hintText = QStringLiteral("Enter the name of Med. Rep.");
  args.common.form = &controller_->formKey;
  user_ = new CustomDropMenu(std::move(args), userStack_);
  user_->setObjectName(QStringLiteral("medRep"));
  userStack_->addWidget(user_);

  auto* waiting = new QWidget(userStack_);
  auto* lines = new QVBoxLayout(waiting);
  lines->setContentsMargins(20, 10, 20, 10);
  lines->addWidget(new WaitingIndicator(25, Qt::AlignCenter, waiting));
  auto* text = new QLabel(QStringLiteral("Please wait while loading user list"), waiting);
  text->setObjectName(QStringLiteral("userListLoading"));
  text->setAlignment(Qt::AlignCenter);
  lines->addWidget(text);
  userStack_->addWidget(waiting);
  return userStack_;
}

QWidget* AssessmentFormView::noUserFound() {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(8, 12, 8, 12);
  column->setSpacing(10);
  AssessmentFormController* con = controller_.get();
  const QString text =
      con->reloaded ? QStringLiteral("User Not Found") : QStringLiteral("User not found");
  QLabel* label = boldLine(text, fontStyle15Bold(), view);
  label->setObjectName(QStringLiteral("noUserText"));
  label->setAlignment(Qt::AlignCenter);
  column->addWidget(label);
  if (!con->reloaded) {
    auto controller = controller_;
    CustomDropMenu* menu = user_;
    auto* reload = new CustomActionButton(
        QStringLiteral("Reload user lsit"),
        [controller, menu] {
          menu->closeMenu();
          detach(controller->updateUserList());
        },
        AppColor::peach, view);
    reload->setObjectName(QStringLiteral("reloadUserList"));
    column->addWidget(reload, 0, Qt::AlignHCenter);
  }
  return view;
}

QWidget* AssessmentFormView::quartileRow(QWidget* parent) {
  AssessmentFormController* con = controller_.get();
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  quarter_ =
      mslChoiceMenu({.items = AppList::quartileList(),
                     .hint = QStringLiteral("Quartile"),
                     .message = QStringLiteral("Please select a quartile"),
                     .selected = con->quarter.text(),
                     .onChosen = [con](const QString& chosen) { con->chooseQuarter(chosen); },
                     .name = "quarter"},
                    &con->formKey, row);
  year_ = mslChoiceMenu({.items = AppList::yearsList(),
                         .hint = QStringLiteral("Year"),
                         .message = QStringLiteral("Please select a year"),
                         .selected = con->year.text(),
                         .onChosen = [con](const QString& chosen) { con->chooseYear(chosen); },
                         .name = "year"},
                        &con->formKey, row);
  for (CustomDropMenu* menu : {quarter_, year_}) {
    menu->setFixedWidth(kQuartileMenuWidth);
  }
  line->addStretch();
  line->addWidget(quarter_);
  line->addWidget(year_);
  line->addStretch();
  return row;
}

void AssessmentFormView::refresh() {
  AssessmentFormController* con = controller_.get();
  if (userStack_) {
    userStack_->setCurrentIndex(con->reloading ? 1 : 0);
    for (QLabel* label : userStack_->findChildren<QLabel*>(QStringLiteral("userListLoading"))) {
      fontStyle15Bold().applyTo(label);
    }
  }
  const QVariant quarter = chosenItem(con->quarter.text());
  if (quarter_->selectedItem() != quarter) {
    quarter_->setSelectedItem(quarter);
  }
  const QVariant year = chosenItem(con->year.text());
  if (year_->selectedItem() != year) {
    year_->setSelectedItem(year);
  }
  const QString idle = con->hasArguments ? QStringLiteral("Update") : QStringLiteral("Send");
  send_->setText(con->sending ? QStringLiteral("Please Wait....") : idle);
}
