/*
 * Draws user cards and turns mouse events on them into signals. The cardOf callback yields the
 * content for painting and hit tests, while sizeHint asks only rowCountOf. Painting, clicks and
 * tooltips share buttonRect, so the visible icon and its active area stay the same; a change of
 * geometry belongs there. heightOf reserves the space which that geometry assumes.
 */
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

constexpr int kCardOuterH = 12;  // around a card
constexpr int kCardOuterV = 6;
constexpr int kCardPadding = 14;  // inside a card
constexpr int kCardRowSpacing = 6;
constexpr int kCardButtonColumn = 40;
constexpr int kCardRadius = 14;

QFont cardFont() {
  return fontStyle15().font;
}

QColor cardIconColor() {
  return Appearance::instance().isDark() ? AppColor::peach : QColor(0xFF424242);
}

// Leaves its own brush and pen on the painter; the caller restores them. In light mode the shadow
// goes first, so the card covers its middle.
void paintCard(QPainter& painter, const QRect& card) {
  const AppTheme& theme = AppTheme::current();
  painter.setPen(Qt::NoPen);
  if (!theme.dark) {
    // A soft shadow: the light cards lie on a white page.
    for (int i = 3; i >= 1; --i) {
      // Largest outline first and faintest: i = 3, 2, 1 gives alpha 10, 14, 18, and the overlap
      // makes the shadow denser towards the card.
      painter.setBrush(QColor(0, 0, 0, 10 + 4 * (3 - i)));
      painter.drawRoundedRect(QRectF(card).adjusted(-i / 2.0, -i / 2.0 + 1, i / 2.0, i),
                              kCardRadius, kCardRadius);
    }
  }
  painter.setBrush(theme.cardColor);
  painter.setPen(theme.dark ? QPen(Qt::NoPen) : QPen(QColor(0, 0, 0, 20)));
  // The half-pixel inset centres the one-pixel border on the pixel grid, which keeps it sharp with
  // antialiasing.
  painter.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
}

}  // namespace

// The model is borrowed and must outlive the delegate. Both callbacks are called without a check,
// so neither may be empty. The row height is measured once here, since sizeHint runs for many
// items.
UserCardDelegate::UserCardDelegate(const UserListModel* model,
                                   std::function<UserCard(const DashbordModel&)> cardOf,
                                   std::function<int(const DashbordModel&)> rowCountOf,
                                   QObject* parent)
    : QStyledItemDelegate(parent),
      model_(model),
      cardOf_(std::move(cardOf)),
      rowCountOf_(std::move(rowCountOf)),
      rowHeight_(dashbordview::InfoRow::height(cardFont())) {}

UserCard UserCardDelegate::cardAt(const QModelIndex& index) const {
  // userAt does not check its row, so an index outside the list ends here with a default card: no
  // rows and a menu button.
  if (!index.isValid() || index.row() >= model_->rowCount()) {
    return {};
  }
  return cardOf_(model_->userAt(index.row()));
}

QRect UserCardDelegate::cardRect(const QRect& itemRect) const {
  return itemRect.adjusted(kCardOuterH, kCardOuterV, -kCardOuterH, -kCardOuterV);
}

// Gives the button's square in the same coordinates as itemRect. Example: an item of 400 x 164 at
// (0, 0) leaves an inner area from x 26 to 373 and y 20 to 143, so the square starts at x = 374 -
// 40 + 5 = 339. Its top is 81 - 15 = 66 when it stands alone.
QRect UserCardDelegate::buttonRect(const QRect& itemRect, const UserCard& card) const {
  const QRect inner =
      cardRect(itemRect).adjusted(kCardPadding, kCardPadding, -kCardPadding, -kCardPadding);
  // QRect::right() is the last pixel inside the rectangle, hence the + 1 before the column's width
  // is taken off.
  const int x = inner.right() + 1 - kCardButtonColumn + (kCardButtonColumn - kMenuIconSize) / 2;
  if (card.button == UserCard::Button::deleteUser || !card.deactivated) {
    return QRect(x, inner.center().y() - kMenuIconSize / 2, kMenuIconSize, kMenuIconSize);
  }
  // Below the crossed-out person, the pair centred in the card.
  const int pair = kDeactivatedIconSize + kCardRowSpacing + kMenuIconSize;
  // With the same item the pair is 25 + 6 + 30 = 61 high, so the button's top is 81 - 30 + 25 + 6
  // = 82 and the person above it starts at 51.
  const int top = inner.center().y() - pair / 2 + kDeactivatedIconSize + kCardRowSpacing;
  return QRect(x, top, kMenuIconSize, kMenuIconSize);
}

QRect UserCardDelegate::buttonRect(const QRect& itemRect, const QModelIndex& index) const {
  return buttonRect(itemRect, cardAt(index));
}

// The full item height, margins around the card included. With a row height of 20, five rows need
// 5 * 20 + 4 * 6 = 124, plus 28 and 12 makes 164; a single row falls back to the button column's
// 61 and gives 101.
int UserCardDelegate::heightOf(int rowCount) const {
  const int rows = rowCount * rowHeight_ + std::max(0, rowCount - 1) * kCardRowSpacing;
  // Room for the button column in any case.
  const int buttons = kDeactivatedIconSize + kCardRowSpacing + kMenuIconSize;
  return std::max(rows, buttons) + 2 * kCardPadding + 2 * kCardOuterV;
}

// rowCountOf has to agree with the number of rows in cardOf's card, otherwise paint meets a card
// of the wrong height.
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
  // The view uses one painter for its items, so the render hint, pen, brush and font set below
  // must not leak into the next one.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRect box = cardRect(option.rect);
  paintCard(*painter, box);

  const QFont base = cardFont();
  const QColor text = card.pending ? AppColor::red : AppTheme::current().onSurface;
  const QColor icons = card.pending ? AppColor::red : cardIconColor();
  const QRect inner = box.adjusted(kCardPadding, kCardPadding, -kCardPadding, -kCardPadding);
  const int rowHeight = rowHeight_;
  const int count = static_cast<int>(card.rows.size());
  const int rowsHeight = count * rowHeight + std::max(0, count - 1) * kCardRowSpacing;
  // Centres the rows in the card; if they are higher than the inner area they start at its top
  // instead of above it.
  int y = inner.top() + std::max(0, (inner.height() - rowsHeight) / 2);
  // The 8 pixels keep the text clear of the button column: an inner width of 348 leaves 300 for a
  // row.
  const int width = inner.width() - kCardButtonColumn - 8;
  for (const dashbordview::InfoRow& row : card.rows) {
    row.paint(*painter, QRect(inner.left(), y, width, rowHeight), base, text, icons);
    y += rowHeight + kCardRowSpacing;
  }

  // The glyphs are rendered for the device's pixel ratio, at least 1, so that they stay sharp on
  // scaled screens.
  const qreal ratio = std::max<qreal>(1.0, painter->device()->devicePixelRatioF());
  const QRect button = buttonRect(option.rect, card);
  if (card.button == UserCard::Button::deleteUser) {
    painter->drawPixmap(button, glyphPixmap(AppIcons::solid(0xF057, QStringLiteral("\u2297")),
                                            AppColor::red, kMenuIconSize, ratio));
  } else {
    if (card.deactivated) {
      // Placed from the button's rectangle, upwards by the spacing and its own height, which is
      // the room buttonRect left for a deactivated card.
      const QRect off(button.center().x() - kDeactivatedIconSize / 2,
                      button.top() - kCardRowSpacing - kDeactivatedIconSize, kDeactivatedIconSize,
                      kDeactivatedIconSize);
      painter->drawPixmap(off, glyphPixmap(AppIcons::solid(0xF506, QStringLiteral("\u2298")), icons,
                                           kDeactivatedIconSize, ratio));
    }
    painter->drawPixmap(button, glyphPixmap(AppIcons::solid(0xF0C9, QStringLiteral("\u2630")),
                                            icons, kMenuIconSize, ratio));
  }
  painter->restore();
}

// Acts on the release of the left button over the card's button. Returning false leaves other
// events to the view.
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

// A menu button, or a place beside the delete button, hides a tooltip that is still showing. The
// event counts as handled either way.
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
