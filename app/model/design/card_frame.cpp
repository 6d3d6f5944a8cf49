#include "model/design/card_frame.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>

#include "model/theme/apptheme.h"
#include "state/appearance.h"

namespace {

constexpr int kInset = 4;
constexpr int kRadius = 12;
// From each side to where the outline runs straight: the inset, the corner and
// the outline's antialiased half pixel.
constexpr int kCorner = kInset + kRadius + 1;
// The smallest card that holds its four corners and one pixel of each edge.
constexpr int kPiece = 2 * kCorner + 1;

// The card at its smallest size for the look and pixel ratio in use. The
// antialiased outline costs close to a millisecond a wide card, most of a
// scrolled page's paint, so it is drawn once and its pieces are copied.
const QImage& cardPiece(const AppTheme& theme, int ratio) {
  static QHash<quint64, QImage> drawn;
  const quint64 key = (quint64{theme.cardColor.rgba()} << 8) | (quint64{theme.dark} << 7) |
                      static_cast<quint64>(ratio & 0x7f);
  auto found = drawn.find(key);
  if (found == drawn.end()) {
    QImage piece(kPiece * ratio, kPiece * ratio, QImage::Format_ARGB32_Premultiplied);
    piece.setDevicePixelRatio(ratio);
    piece.fill(Qt::transparent);
    QPainter painter(&piece);
    drawCardShape(painter, QSize(kPiece, kPiece));
    painter.end();
    found = drawn.insert(key, piece);
  }
  return *found;
}

// The whole pixels of the device that one pixel of the card covers when the
// painter only moves and scales by whole pixels, else 0.
int wholeScale(const QTransform& toDevice) {
  const qreal scale = toDevice.m11();
  const bool whole = toDevice.type() <= QTransform::TxScale && scale >= 1 &&
                     scale == toDevice.m22() && scale == std::round(scale) &&
                     toDevice.dx() == std::round(toDevice.dx()) &&
                     toDevice.dy() == std::round(toDevice.dy());
  return whole ? static_cast<int>(scale) : 0;
}

}  // namespace

CardFrame::CardFrame(QWidget* parent) : QFrame(parent) {
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { update(); });
}

void drawCardShape(QPainter& painter, QSize size) {
  painter.setRenderHint(QPainter::Antialiasing);
  const AppTheme& theme = AppTheme::current();
  QPainterPath card;
  card.addRoundedRect(
      QRectF(QPointF(0, 0), QSizeF(size)).adjusted(kInset, kInset, -kInset, -kInset), kRadius,
      kRadius);
  painter.setPen(QPen(QColor(0, 0, 0, theme.dark ? 90 : 30), 1));
  painter.setBrush(theme.cardColor);
  painter.drawPath(card);
}

void CardFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int w = width();
  const int h = height();
  const int r = wholeScale(painter.deviceTransform());
  // Between whole pixels the pieces' seams would show: drawn whole.
  if (w < kPiece || h < kPiece || r == 0) {
    drawCardShape(painter, size());
    return;
  }
  const AppTheme& theme = AppTheme::current();
  const QImage& piece = cardPiece(theme, r);
  // The corners as they are, the edges stretched, which is exact since they
  // do not change along their length, and the middle filled.
  const int edges[3][2] = {{0, kCorner}, {kCorner, 1}, {kPiece - kCorner, kCorner}};
  const int across[3][2] = {{0, kCorner}, {kCorner, w - 2 * kCorner}, {w - kCorner, kCorner}};
  const int down[3][2] = {{0, kCorner}, {kCorner, h - 2 * kCorner}, {h - kCorner, kCorner}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const QRect source(edges[column][0] * r, edges[row][0] * r, edges[column][1] * r,
                         edges[row][1] * r);
      const QRect target(across[column][0], down[row][0], across[column][1], down[row][1]);
      if (row == 1 && column == 1) {
        painter.fillRect(target, theme.cardColor);
      } else {
        painter.drawImage(target, piece, source);
      }
    }
  }
}
