/*
 * Fills one details block from the route's arguments when the page is built and sends photo taps
 * to the registered UserArg. The page has no refresh of its own, so it keeps showing the row it
 * was opened with.
 */
#include "user_info.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "control/argument.h"
#include "model/design/my_app_bar.h"
#include "model/users/user_record.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/users/user_details.h"

UsreInfo::UsreInfo(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("UsreInfo"));
  userArg_ = Services::instance().put(std::make_shared<UserArg>());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new MyAppBar(QStringLiteral("Info"), true, std::nullopt, nullptr, 70, this));
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  std::weak_ptr<UserArg> weak = userArg_;
  auto* details = new UserDetails(120, [weak](const QString& url) {
    if (auto arg = weak.lock()) {
      arg->openImage(url);
    }
  });
  // The arguments must be the row's map; a value that cannot be converted to one becomes an empty
  // map.
  details->showUser(userRecordOf(Navigator::arguments().toMap()));
  auto* column = new QWidget;
  auto* rows = new QVBoxLayout(column);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->addWidget(details);
  rows->addStretch();
  scroll->setWidget(usersColumn(column));
  layout->addWidget(scroll, 1);
}
