#include "model/design/elevated_card.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QWidget>

namespace {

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
  // A card too large to keep among the cached pictures is drawn as it stands.
  const qreal bytes = size.width() * ratio * size.height() * ratio * 4;
  if (bytes > QPixmapCache::cacheLimit() * 1024.0 / 8) {
    draw(painter, look);
    return;
  }
  const QString key = QStringLiteral("elevatedCard %1x%2 %3,%4,%5,%6 r%7 %8/%9/%10 #%11 @%12")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(look.card.x())
                          .arg(look.card.y())
                          .arg(look.card.width())
                          .arg(look.card.height())
                          .arg(look.radius)
                          .arg(look.rings)
                          .arg(look.firstAlpha)
                          .arg(look.alphaStep)
                          .arg(look.fill.rgba(), 0, 16)
                          .arg(ratio);
  QPixmap picture;
  if (!QPixmapCache::find(key, &picture)) {
    picture = QPixmap(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter onPicture(&picture);
    draw(onPicture, look);
    onPicture.end();
    QPixmapCache::insert(key, picture);
  }
  painter.drawPixmap(0, 0, picture);
}
