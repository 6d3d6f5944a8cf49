#include "model/design/elevated_card.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

namespace {

// Only a few looks and sizes are on screen at a time (a list's cards share one).
constexpr int kKeptPictures = 24;
constexpr qreal kLargestKept = 2.0 * 1024 * 1024;  // bytes of one picture

struct PictureKey {
  QSize size;
  QRectF card;
  qreal radius;
  int rings;
  int firstAlpha;
  int alphaStep;
  QRgb fill;
  qreal ratio;

  bool operator==(const PictureKey& other) const {
    return size == other.size && card == other.card && radius == other.radius &&
           rings == other.rings && firstAlpha == other.firstAlpha && alphaStep == other.alphaStep &&
           fill == other.fill && ratio == other.ratio;
  }
};

size_t qHash(const PictureKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.size.width(), key.size.height(), key.card.x(), key.card.y(),
                    key.card.width(), key.card.height(), key.radius, key.rings, key.firstAlpha,
                    key.alphaStep, key.fill, key.ratio);
}

void draw(QPainter& painter, const ElevatedCard& look) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  for (int i = 1; i <= look.rings; ++i) {
    painter.setPen(QPen(QColor(0, 0, 0, look.firstAlpha - look.alphaStep * i), 1));
    painter.drawRoundedRect(look.card.adjusted(-i * 0.5, -i * 0.25 + 1, i * 0.5, i * 0.75 + 1),
                            look.radius + i, look.radius + i);
  }
  QPainterPath path;
  path.addRoundedRect(look.card, look.radius, look.radius);
  painter.fillPath(path, look.fill);
}

}  // namespace

void paintElevatedCard(QPainter& painter, const QWidget& widget, const ElevatedCard& look) {
  const qreal ratio = widget.devicePixelRatioF();
  const QSize size = widget.size();
  // A card too large to keep is drawn as it stands.
  if (size.width() * ratio * size.height() * ratio * 4 > kLargestKept) {
    draw(painter, look);
    return;
  }
  // Looked up without making a text key: a list paints dozens of cards a frame.
  static QHash<PictureKey, QPixmap> kept;
  const PictureKey key{size,           look.card,        look.radius, look.rings, look.firstAlpha,
                       look.alphaStep, look.fill.rgba(), ratio};
  auto found = kept.constFind(key);
  if (found == kept.cend()) {
    if (kept.size() >= kKeptPictures) {
      kept.clear();
    }
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter onPicture(&picture);
    draw(onPicture, look);
    onPicture.end();
    found = kept.insert(key, picture);
  }
  painter.drawPixmap(0, 0, *found);
}
