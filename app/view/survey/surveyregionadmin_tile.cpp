#include "view/survey/surveyregionadmin_tile.h"

#include <QCache>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QTextLayout>
#include <memory>
#include <vector>

#include "model/design/elevated_card.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/plain_text.h"

namespace surveyregionadmin {

namespace {

constexpr int kTileIconSize = 46;
constexpr int kTileTitleSize = 13;
constexpr int kTop = 12;
constexpr int kBottom = 10;
constexpr int kSide = 6;
constexpr int kGap = 6;
constexpr int kTileTextWidth = CategoryTile::kWidth - 2 * kSide;

// Made once: every tile paints its title in it.
const QFont& titleFont() {
  static const QFont font = [] {
    QFont made(QStringLiteral("Ubuntu"));
    made.setPixelSize(kTileTitleSize);
    made.setWeight(QFont::Bold);
    return made;
  }();
  return font;
}

int lineSpacing() {
  static const int spacing = QFontMetrics(titleFont()).lineSpacing();
  return spacing;
}

int titleHeight() {
  return lineSpacing() * 2 + 2;
}

// A title as drawn: its lines joined by "\n", and each laid out for painting.
struct ShownTitle {
  QString shown;
  QStaticText lines[2];
};

// The lines of a title, cut and laid out once: a page of tiles scrolled or filtered shows the
// same titles again.
ShownTitle shownTitleOf(const QString& title) {
  static QCache<QString, ShownTitle> kept(20000);
  if (const ShownTitle* known = kept.object(title)) {
    return *known;
  }
  auto made = std::make_unique<ShownTitle>();
  made->shown = elidedLines(title, titleFont(), kTileTextWidth, 2);
  const QStringList lines = made->shown.split(QLatin1Char('\n'));
  for (int i = 0; i < 2; ++i) {
    QStaticText& line = made->lines[i];
    // Titles come from the backend: never read as markup.
    line.setTextFormat(Qt::PlainText);
    line.setPerformanceHint(QStaticText::AggressiveCaching);
    line.setText(i < lines.size() ? lines[i] : QString());
    line.prepare(QTransform(), titleFont());
  }
  const ShownTitle result = *made;
  kept.insert(title, made.release());
  return result;
}

// The card of a tile with its pin in the look in effect, hovered or not, drawn once: its
// antialiased edge, stroked for every tile, took most of a page of tiles' repaint.
QPixmap cardPicture(const QWidget& tile, bool hovered, const QPixmap& pin) {
  struct Kept {
    QRgb fill;
    bool dark;
    qreal ratio;
    QSize size;
    qint64 pin;
    QPixmap picture;
  };
  static std::vector<Kept> kept;
  const bool dark = Appearance::instance().isDark();
  QColor fill = AppTheme::current().cardColor;
  if (hovered) {
    fill = dark ? fill.lighter(125) : fill.darker(103);
  }
  const qreal ratio = tile.devicePixelRatioF();
  for (const Kept& each : kept) {
    if (each.fill == fill.rgba() && each.dark == dark && each.ratio == ratio &&
        each.size == tile.size() && each.pin == pin.cacheKey()) {
      return each.picture;
    }
  }
  QPixmap picture(tile.size() * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  const QRectF card = QRectF(tile.rect()).adjusted(2, 1, -2, -3);
  paintElevatedCard(
      painter, tile,
      {.card = card, .radius = 12, .rings = 3, .firstAlpha = 30, .alphaStep = 8, .fill = fill});
  if (!dark) {
    // The elevation lies below the card: on the white page a tile would
    // show no top edge, as if the search field above had cut it off.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 28), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
  painter.drawPixmap((tile.width() - kTileIconSize) / 2, kTop, pin);
  painter.end();
  // A few looks at most: the themes, hovered or not, and their pins.
  if (kept.size() >= 8) {
    kept.clear();
  }
  kept.push_back({fill.rgba(), dark, ratio, tile.size(), pin.cacheKey(), picture});
  return picture;
}

}  // namespace

QString elidedLines(const QString& text, const QFont& font, int width, int lines) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList shown;
  for (int i = 0; i < lines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
      break;
    }
    line.setLineWidth(width);
    const int start = line.textStart();
    if (i == lines - 1 && start + line.textLength() < text.size()) {
      shown << QFontMetrics(font).elidedText(text.mid(start).trimmed(), Qt::ElideRight, width);
    } else {
      shown << text.mid(start, line.textLength()).trimmed();
    }
  }
  layout.endLayout();
  return shown.join(QLatin1Char('\n'));
}

int CategoryTile::tileHeight() {
  return kTop + kTileIconSize + kGap + titleHeight() + kBottom;
}

CategoryTile::CategoryTile(const FontGlyph& icon,
                           const QString& title,
                           std::function<void()> onTap,
                           QWidget* parent)
    : QFrame(parent), icon_(icon), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("regionTile"));
  setFixedSize(kWidth, tileHeight());
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  // Its picture covers it whole.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setTitle(title);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void CategoryTile::setTitle(const QString& title) {
  if (title == title_ && !shown_.isNull()) {
    return;
  }
  title_ = title;
  const ShownTitle shown = shownTitleOf(title);
  shown_ = shown.shown;
  lines_[0] = shown.lines[0];
  lines_[1] = shown.lines[1];
  setToolTip(plainToolTip(title));
  setAccessibleName(title);
  redraw();
}

void CategoryTile::restyle() {
  const bool dark = Appearance::instance().isDark();
  const QColor color = dark ? AppColor::peach : AppColor::peach.darker(135);
  const qreal ratio = devicePixelRatioF();
  // One picture for all the tiles of a look: hundreds of them are made at once.
  const QString key = QStringLiteral("regionTilePin %1 %2 %3 #%4 @%5")
                          .arg(icon_.font.key())
                          .arg(static_cast<uint>(icon_.code))
                          .arg(icon_.fallback)
                          .arg(color.rgba(), 0, 16)
                          .arg(ratio);
  if (!QPixmapCache::find(key, &pin_)) {
    pin_ = glyphPixmap(icon_, color, kTileIconSize, ratio);
    QPixmapCache::insert(key, pin_);
  }
  redraw();
}

void CategoryTile::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  if (!pictureDrawn_ || picture_.devicePixelRatio() != ratio || picture_.size() != size() * ratio) {
    drawPicture(ratio);
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

void CategoryTile::drawPicture(qreal ratio) {
  if (picture_.size() != size() * ratio) {
    picture_ = QPixmap(size() * ratio);
  }
  picture_.setDevicePixelRatio(ratio);
  // Laid on the page's own colour, so that the tile paints opaquely.
  picture_.fill(palette().color(QPalette::Window));
  QPainter painter(&picture_);
  painter.drawPixmap(0, 0, cardPicture(*this, hovered_, pin_));
  painter.setFont(titleFont());
  painter.setPen(AppTheme::current().onSurface);
  // Each line centred on its own, as a centred label sets them.
  for (int i = 0; i < 2; ++i) {
    const qreal lineWidth = lines_[i].size().width();
    painter.drawStaticText(
        QPointF((width() - lineWidth) / 2, kTop + kTileIconSize + kGap + i * lineSpacing() + 1),
        lines_[i]);
  }
  pictureDrawn_ = true;
}

void CategoryTile::redraw() {
  pictureDrawn_ = false;
  update();
}

void CategoryTile::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) {
    redraw();
  }
}

void CategoryTile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
    onTap_();
  }
}

void CategoryTile::enterEvent(QEnterEvent*) {
  hovered_ = true;
  redraw();
}

void CategoryTile::leaveEvent(QEvent*) {
  hovered_ = false;
  redraw();
}

}  // namespace surveyregionadmin
