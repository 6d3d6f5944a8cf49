#include "users_profile.h"

#include <QHBoxLayout>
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
  // Only measured: a block takes the height it takes here.
  measure_ = blockSlot();
  measure_->setParent(this);
  measure_->hide();
  CardList::Layout rows;
  rows.margins = QMargins();
  rows.spacing = measure_->layout()->spacing();
  rows.maxWidth = kColumnWidth;
  rows.reach = 0.5;  // a block holds some thirty widgets
  // The block is dropped at once once measured: it never fetches its photo.
  rows.rowHeightOf = [this](int row, int width) {
    showRow(measure_, row);
    const int height = measuredHeightForWidth(measure_, width);
    clearSlot(measure_);
    return height;
  };
  // Rows of the same texts take the same height.
  rows.rowKeyOf = [this](int row) {
    QStringList texts;
    const QVariantMap& shown = shown_.at(row);
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
      texts << it.key() + QLatin1Char('=') + it.value().toString();
    }
    return texts.join(QLatin1Char('\n'));
  };
  list_ = new CardList(
      rows, [](QWidget* parent) { return blockSlot(parent); },
      [this](QWidget* slot, int row) { showRow(slot, row); }, this);
  list_->setObjectName(QStringLiteral("profileList"));
  stack_->addWidget(waiting_);
  stack_->addWidget(list_);
  refresh();
}

void UsersProfile::clearSlot(QWidget* slot) const {
  while (QLayoutItem* item = slot->layout()->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      if (slot == measure_) {
        delete old;  // never shown: nothing can be its sender
      } else {
        // Later: one of its buttons may be the sender of this refresh. Out of
        // the slot at once, which holds only the block it shows.
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
      }
    }
    delete item;
  }
}

void UsersProfile::showRow(QWidget* slot, int row) {
  clearSlot(slot);
  QLayout* column = slot->layout();
  const QVariantMap& shown = shown_.at(row);
  std::weak_ptr<ProfileCon> weak = controller_;
  column->addWidget(new UserDetails(
      shown, 140,
      [weak](const QString& url) {
        if (auto controller = weak.lock()) {
          controller->openImage(url);
        }
      },
      actionsFor(shown), slot));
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
  stack_->setCurrentWidget(list_);
  // Rebuilt only for new rows, so the photos are not fetched again.
  if (built_ && shown_ == controller_->data) {
    return;
  }
  built_ = true;
  shown_ = controller_->data;
  list_->setCount(static_cast<int>(shown_.size()));
}
