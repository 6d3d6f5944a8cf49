/*
 * Lists the controller's users by name and opens a route for the one tapped. refresh() turns the
 * users into rows in the same order, so a row's index is also the index into `users`, and
 * openUser() uses it to build the {id, name} arguments. The shorter constructor only fills in the
 * default route to open.
 */
#include "view/report/name_widget.h"

#include <QVBoxLayout>

#include "control/report/databaseadmincon.h"
#include "model/design/my_app_bar.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/report/survey_list.h"

NameWidget::NameWidget(QString routeName, std::optional<QString> title, QWidget* parent)
    : NameWidget(std::move(routeName),
                 std::move(title),
                 QStringLiteral("/DatabaseDetailsView"),
                 parent) {}

NameWidget::NameWidget(QString routeName,
                       std::optional<QString> title,
                       QString opens,
                       QWidget* parent)
    : Screen(parent), routeName_(std::move(routeName)), opens_(std::move(opens)) {
  controller_ = Services::instance().put(std::make_shared<DatabaseAdminCon>());
  // Set before the app bar is built, which is given the title here and not in refresh(). On a
  // controller that was already registered this replaces its title too.
  if (title) {
    controller_->title = *title;
  }
  follow(controller_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new MyAppBar(controller_->title, true, std::nullopt, nullptr, 70, this));
  rows_ = new StatusSurveyList(this);
  layout->addWidget(rows_, 1);
  refresh();
}

void NameWidget::refresh() {
  QStringList names;
  for (const UserModel& user : controller_->users) {
    names << user.reportUsersname;
  }
  rows_->setRows(controller_->statusRequest, names, [this](int index) { openUser(index); });
}

void NameWidget::openUser(int index) const {
  // The index is checked against the list as it is now, which may be shorter than when the rows
  // were made.
  if (index < 0 || index >= controller_->users.size()) {
    return;
  }
  const UserModel& user = controller_->users[index];
  if (Navigator* navigator = Navigator::root()) {
    detach(
        navigator->open(opens_, QVariantMap{{QStringLiteral("id"), QString::number(user.usersId)},
                                            {QStringLiteral("name"), user.reportUsersname}}));
  }
}
