#include "users_profile.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/text_of.h"
#include "control/users/profile_con.h"
#include "model/design/waiting_indicator.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/users/user_details.h"

namespace {

QToolButton* iconButton(const FontGlyph& glyph,
                        const QColor& color,
                        const QString& tooltip,
                        const char* name,
                        QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setToolTip(tooltip);
  button->setIcon(glyphIcon(glyph, color, 26));
  button->setIconSize(QSize(26, 26));
  button->setFixedSize(44, 44);
  return button;
}

}  // namespace

UsersProfile::UsersProfile(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("UsersProfile"));
  controller_ = Services::instance().put(std::make_shared<ProfileCon>());
  follow(controller_);
  stack_ = new QStackedLayout(this);
  waiting_ = new WaitingIndicator(50, Qt::AlignCenter, this);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("profileList"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  stack_->addWidget(waiting_);
  stack_->addWidget(scroll_);
  refresh();
}

QWidget* UsersProfile::actionsFor(const QVariantMap& row) {
  auto* actions = new QWidget;
  auto* buttons = new QHBoxLayout(actions);
  buttons->setContentsMargins(0, 4, 0, 0);
  buttons->setSpacing(24);
  auto* edit = iconButton(AppIcons::userPen(), AppColor::peach, QStringLiteral("Edit"),
                          "editProfile", actions);
  auto* remove = iconButton(AppIcons::userMinus(), AppColor::red, QStringLiteral("Delete Account"),
                            "deleteAccount", actions);
  buttons->addWidget(edit);
  buttons->addWidget(remove);
  const QVariantMap arguments = ProfileCon::editArguments(row);
  connect(edit, &QToolButton::clicked, this, [arguments] {
    if (Navigator* navigator = Navigator::root()) {
      navigator->replaceAll(QStringLiteral("/profiledit"), arguments);
    }
  });
  const QString id = textOf(row.value(QStringLiteral("users_id")));
  std::weak_ptr<ProfileCon> weak = controller_;
  connect(remove, &QToolButton::clicked, this, [weak, id] {
    if (auto controller = weak.lock()) {
      controller->askDeleteAccount(id);
    }
  });
  return actions;
}

void UsersProfile::refresh() {
  if (controller_->isLoading) {
    stack_->setCurrentWidget(waiting_);
    return;
  }
  stack_->setCurrentWidget(scroll_);
  // Rebuilt only for new rows, so the photos are not fetched again.
  if (built_ && shown_ == controller_->data) {
    return;
  }
  built_ = true;
  shown_ = controller_->data;
  auto* list = new QWidget;
  auto* blocks = new QVBoxLayout(list);
  blocks->setContentsMargins(0, 0, 0, 0);
  std::weak_ptr<ProfileCon> weak = controller_;
  for (const QVariantMap& row : shown_) {
    blocks->addWidget(new UserDetails(
        row, 140,
        [weak](const QString& url) {
          if (auto controller = weak.lock()) {
            controller->openImage(url);
          }
        },
        actionsFor(row), list));
  }
  blocks->addStretch();
  // The old list goes later: one of its buttons may be the sender of this refresh.
  if (QWidget* old = scroll_->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  scroll_->setWidget(usersColumn(list));
}
