#include "users_profile.h"

#include <QHBoxLayout>
#include <QMetaObject>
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
#include "widgets/card_list.h"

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

// The column of details in a wide window.
constexpr int kColumnWidth = 700;

// A block's place in the list: it holds the block of the row it shows.
QWidget* blockSlot(QWidget* parent = nullptr) {
  auto* slot = new QWidget(parent);
  auto* column = new QVBoxLayout(slot);
  column->setContentsMargins(0, 0, 0, 0);
  return slot;
}

}  // namespace

UsersProfile::UsersProfile(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("UsersProfile"));
  controller_ = Services::instance().put(std::make_shared<ProfileCon>());
  follow(controller_);
  stack_ = new QStackedLayout(this);
  waiting_ = new WaitingIndicator(50, Qt::AlignCenter, this);
  // Only measured: a block takes the height it takes here. Its block shows
  // only texts, so it never fetches a photo.
  measure_ = blockSlot();
  measure_->setParent(this);
  measure_->hide();
  CardList::Layout rows;
  rows.margins = QMargins();
  rows.spacing = measure_->layout()->spacing();
  rows.maxWidth = kColumnWidth;
  rows.reach = 0.5;  // a block holds some thirty widgets
  rows.rowHeightOf = [this](int row, int width) {
    showRow(measure_, row);
    return measuredHeightForWidth(measure_, width);
  };
  // Rows of the same texts take the same height.
  rows.rowKeyOf = [this](int row) {
    return UserDetails::shownTexts(shown_.at(row)).join(QLatin1Char('\n'));
  };
  list_ = new CardList(
      rows, [](QWidget* parent) { return blockSlot(parent); },
      [this](QWidget* slot, int row) { showRow(slot, row); }, this);
  list_->setObjectName(QStringLiteral("profileList"));
  stack_->addWidget(waiting_);
  stack_->addWidget(list_);
  refresh();
  // The block kept for measuring is made and measured while the profile loads: the first block
  // of a run loads its fonts and icons, a frame's time that would add to the answer's.
  QMetaObject::invokeMethod(
      this, [this] { measuredHeightForWidth(detailsIn(measure_), kColumnWidth); },
      Qt::QueuedConnection);
}

UserDetails* UsersProfile::detailsIn(QWidget* slot) {
  auto* details = slot->findChild<UserDetails*>(QString(), Qt::FindDirectChildrenOnly);
  if (!details) {
    std::weak_ptr<ProfileCon> weak = controller_;
    details = new UserDetails(
        140,
        [weak](const QString& url) {
          if (auto controller = weak.lock()) {
            controller->openImage(url);
          }
        },
        actionsFor(slot), slot);
    slot->layout()->addWidget(details);
  }
  return details;
}

void UsersProfile::showRow(QWidget* slot, int row) {
  UserDetails* details = detailsIn(slot);
  if (slot == measure_) {
    details->showTexts(shown_.at(row));
  } else {
    details->showUser(shown_.at(row));
  }
}

QWidget* UsersProfile::actionsFor(QWidget* slot) {
  auto* actions = new QWidget;
  auto* buttons = new QHBoxLayout(actions);
  buttons->setContentsMargins(0, 4, 0, 0);
  buttons->setSpacing(24);
  // The block kept for measuring has the buttons' room alone: unnamed and unconnected, no
  // search for a block's button finds its hidden ones.
  const bool measured = slot == measure_;
  auto* edit = iconButton(AppIcons::userPen(), AppColor::peach, QStringLiteral("Edit"),
                          measured ? "" : "editProfile", actions);
  auto* remove = iconButton(AppIcons::userMinus(), AppColor::red, QStringLiteral("Delete Account"),
                            measured ? "" : "deleteAccount", actions);
  buttons->addWidget(edit);
  buttons->addWidget(remove);
  if (measured) {
    return actions;
  }
  // The row is the one the block shows when pressed: blocks are refilled as the list scrolls.
  connect(edit, &QToolButton::clicked, this, [this, slot] {
    const int row = list_->rowOfCard(slot);
    Navigator* navigator = Navigator::root();
    if (row >= 0 && navigator) {
      navigator->replaceAll(QStringLiteral("/profiledit"),
                            ProfileCon::editArguments(shown_.at(row)));
    }
  });
  connect(remove, &QToolButton::clicked, this, [this, slot] {
    const int row = list_->rowOfCard(slot);
    if (row >= 0) {
      controller_->askDeleteAccount(textOf(shown_.at(row).id));
    }
  });
  return actions;
}

void UsersProfile::refresh() {
  if (controller_->isLoading) {
    stack_->setCurrentWidget(waiting_);
    return;
  }
  stack_->setCurrentWidget(list_);
  // Rebuilt only for new rows, so the photos are not fetched again.
  if (built_ && shown_ == controller_->data) {
    return;
  }
  built_ = true;
  shown_ = controller_->data;
  list_->setCount(static_cast<int>(shown_.size()));
}
