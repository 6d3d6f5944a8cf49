#include "view/dashbord/user_card_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>

#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "view/dashbord/user_list_model.h"

namespace {

constexpr int kOuterH = 12;  // around a card
constexpr int kOuterV = 6;
constexpr int kPadding = 14;  // inside a card
constexpr int kRowSpacing = 6;
constexpr int kButtonColumn = 40;
constexpr int kRadius = 14;

QFont baseFont() {
  return fontStyle15().font;
}

QColor iconColor() {
  return Appearance::instance().isDark() ? AppColor::peach : QColor(0xFF424242);
}

void paintCard(QPainter& painter, const QRect& card) {
  const AppTheme& theme = AppTheme::current();
  painter.setPen(Qt::NoPen);
  if (!theme.dark) {
    // A soft shadow: the light cards lie on a white page.
    for (int i = 3; i >= 1; --i) {
      painter.setBrush(QColor(0, 0, 0, 10 + 4 * (3 - i)));
      painter.drawRoundedRect(QRectF(card).adjusted(-i / 2.0, -i / 2.0 + 1, i / 2.0, i), kRadius,
                              kRadius);
    }
  }
  painter.setBrush(theme.cardColor);
  painter.setPen(theme.dark ? QPen(Qt::NoPen) : QPen(QColor(0, 0, 0, 20)));
  painter.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

}  // namespace

UserCardDelegate::UserCardDelegate(const UserListModel* model,
                                   std::function<UserCard(const DashbordModel&)> cardOf,
                                   std::function<int(const DashbordModel&)> rowCountOf,
                                   QObject* parent)
    : QStyledItemDelegate(parent),
      model_(model),
      cardOf_(std::move(cardOf)),
      rowCountOf_(std::move(rowCountOf)),
      rowHeight_(dashbordview::InfoRow::height(baseFont())) {}

UserCard UserCardDelegate::cardAt(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= model_->rowCount()) {
    return {};
  }
  return cardOf_(model_->userAt(index.row()));
}

QRect UserCardDelegate::cardRect(const QRect& itemRect) const {
  return itemRect.adjusted(kOuterH, kOuterV, -kOuterH, -kOuterV);
}

QRect UserCardDelegate::buttonRect(const QRect& itemRect, const UserCard& card) const {
  const QRect inner = cardRect(itemRect).adjusted(kPadding, kPadding, -kPadding, -kPadding);
  const int x = inner.right() + 1 - kButtonColumn + (kButtonColumn - kMenuIconSize) / 2;
  if (card.button == UserCard::Button::deleteUser || !card.deactivated) {
    return QRect(x, inner.center().y() - kMenuIconSize / 2, kMenuIconSize, kMenuIconSize);
  }
  // Below the crossed-out person, the pair centred in the card.
  const int pair = kDeactivatedIconSize + kRowSpacing + kMenuIconSize;
  const int top = inner.center().y() - pair / 2 + kDeactivatedIconSize + kRowSpacing;
  return QRect(x, top, kMenuIconSize, kMenuIconSize);
}

QRect UserCardDelegate::buttonRect(const QRect& itemRect, const QModelIndex& index) const {
  return buttonRect(itemRect, cardAt(index));
}

int UserCardDelegate::heightOf(int rowCount) const {
  const int rows = rowCount * rowHeight_ + std::max(0, rowCount - 1) * kRowSpacing;
  // Room for the button column in any case.
  const int buttons = kDeactivatedIconSize + kRowSpacing + kMenuIconSize;
  return std::max(rows, buttons) + 2 * kPadding + 2 * kOuterV;
}

QSize UserCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const int rows = index.isValid() && index.row() < model_->rowCount()
                       ? rowCountOf_(model_->userAt(index.row()))
                       : 0;
  return QSize(option.rect.width(), heightOf(rows));
}

void UserCardDelegate::paint(QPainter* painter,
                             const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const UserCard card = cardAt(index);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRect box = cardRect(option.rect);
  paintCard(*painter, box);

  const QFont base = baseFont();
  const QColor text = card.pending ? AppColor::red : AppTheme::current().onSurface;
  const QColor icons = card.pending ? AppColor::red : iconColor();
  const QRect inner = box.adjusted(kPadding, kPadding, -kPadding, -kPadding);
  const int rowHeight = rowHeight_;
  const int count = static_cast<int>(card.rows.size());
  const int rowsHeight = count * rowHeight + std::max(0, count - 1) * kRowSpacing;
  int y = inner.top() + std::max(0, (inner.height() - rowsHeight) / 2);
  const int width = inner.width() - kButtonColumn - 8;
  for (const dashbordview::InfoRow& row : card.rows) {
    row.paint(*painter, QRect(inner.left(), y, width, rowHeight), base, text, icons);
    y += rowHeight + kRowSpacing;
  }

  const qreal ratio = std::max<qreal>(1.0, painter->device()->devicePixelRatioF());
  const QRect button = buttonRect(option.rect, card);
  if (card.button == UserCard::Button::deleteUser) {
    painter->drawPixmap(button, glyphPixmap(AppIcons::solid(0xF057, QStringLiteral("\u2297")),
                                            AppColor::red, kMenuIconSize, ratio));
  } else {
    if (card.deactivated) {
      const QRect off(button.center().x() - kDeactivatedIconSize / 2,
                      button.top() - kRowSpacing - kDeactivatedIconSize, kDeactivatedIconSize,
                      kDeactivatedIconSize);
      painter->drawPixmap(off, glyphPixmap(AppIcons::solid(0xF506, QStringLiteral("\u2298")), icons,
                                           kDeactivatedIconSize, ratio));
    }
    painter->drawPixmap(button, glyphPixmap(AppIcons::solid(0xF0C9, QStringLiteral("\u2630")),
                                            icons, kMenuIconSize, ratio));
  }
  painter->restore();
}

bool UserCardDelegate::editorEvent(QEvent* event,
                                   QAbstractItemModel*,
                                   const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease) {
    return false;
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const UserCard card = cardAt(index);
  const QRect button = buttonRect(option.rect, card);
  if (mouse->button() != Qt::LeftButton || !button.contains(mouse->position().toPoint())) {
    return false;
  }
  if (card.button == UserCard::Button::deleteUser) {
    emit deleteRequested(index.row());
  } else {
    emit menuRequested(index.row(), button);
  }
  return true;
}

bool UserCardDelegate::helpEvent(QHelpEvent* event,
                                 QAbstractItemView* view,
                                 const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  const UserCard card = cardAt(index);
  if (event->type() == QEvent::ToolTip && card.button == UserCard::Button::deleteUser &&
      buttonRect(option.rect, card).contains(event->pos())) {
    QToolTip::showText(event->globalPos(), QStringLiteral("Delete User"), view);
    return true;
  }
  QToolTip::hideText();
  return true;
}
