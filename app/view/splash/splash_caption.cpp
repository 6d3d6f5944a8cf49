/*
 * Lays out one line of text by hand as a glyph run and paints it centred across the widget. The
 * constructor does the measuring once; sizeHint() and paintEvent() then reuse the result, or fall
 * back to the widget's font when face_ is invalid.
 */
#include "view/splash/splash_caption.h"

#include <QFile>
#include <QPainter>

namespace {

const char kBoldFace[] = ":/fonts/Ubuntu_700Bold.ttf";

}  // namespace

SplashCaption::SplashCaption(QString text, int pixelSize, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), pixelSize_(pixelSize) {
  setAccessibleName(text_);
  QFile file(QString::fromLatin1(kBoldFace));
  if (file.open(QIODevice::ReadOnly)) {
    face_ = QRawFont(file.readAll(), pixelSize_);
  }
  if (!face_.isValid()) {
    return;
  }
  // Maps characters to glyphs without shaping, so the text must be in a script that needs no
  // joining or reordering.
  const QList<quint32> glyphs = face_.glyphIndexesForString(text_);
  const QList<QPointF> advances = face_.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  QPointF pen(0, face_.ascent());
  for (const QPointF& advance : advances) {
    // Each glyph sits where the pen stood before its own advance: advances of 10, 8 and 9 give x
    // positions 0, 10 and 18, and a line width of 27. The y stays at the ascent, so the baseline
    // lies that far below the top.
    positions.append(pen);
    pen += advance;
  }
  line_.setRawFont(face_);
  line_.setGlyphIndexes(glyphs);
  line_.setPositions(positions);
  size_ = QSizeF(pen.x(), face_.ascent() + face_.descent());
}

QSize SplashCaption::sizeHint() const {
  if (face_.isValid()) {
    return size_.toSize() + QSize(2, 1);  // the last glyph's overhang
  }
  QFont font = this->font();
  font.setPixelSize(pixelSize_);
  font.setBold(true);
  const QFontMetrics metrics(font);
  return {metrics.horizontalAdvance(text_) + 2, metrics.height()};
}

void SplashCaption::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  const QPointF origin((width() - sizeHint().width()) / 2.0, 0);
  if (face_.isValid()) {
    painter.drawGlyphRun(origin, line_);
    return;
  }
  QFont font = this->font();
  font.setPixelSize(pixelSize_);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(rect(), Qt::AlignCenter, text_);
}
