#include "view/survey/surveyregionadmin_tile.h"

#include <QCache>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QTextLayout>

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

// The two lines of a title, kept: a filter keystroke shows the same titles again.
QString shownLines(const QString& title) {
  static QCache<QString, QString> lines(20000);
  if (const QString* known = lines.object(title)) {
    return *known;
  }
  auto* made = new QString(elidedLines(title, titleFont(), kTileTextWidth, 2));
  const QString result = *made;
  lines.insert(title, made);
  return result;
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
  for (QStaticText& line : lines_) {
    // Titles come from the backend: never read as markup.
    line.setTextFormat(Qt::PlainText);
    line.setPerformanceHint(QStaticText::AggressiveCaching);
  }
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setTitle(title);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void CategoryTile::setTitle(const QString& title) {
  if (title == title_ && !shown_.isNull()) {
    return;
  }
  title_ = title;
  shown_ = shownLines(title);
  // Laid out once here, not at every paint.
  const QStringList lines = shown_.split(QLatin1Char('\n'));
  for (int i = 0; i < 2; ++i) {
    lines_[i].setText(i < lines.size() ? lines[i] : QString());
    lines_[i].prepare(QTransform(), titleFont());
  }
  setToolTip(plainToolTip(title));
  setAccessibleName(title);
  update();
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
  update();
}

void CategoryTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor fill = AppTheme::current().cardColor;
  if (hovered_) {
    fill = Appearance::instance().isDark() ? fill.lighter(125) : fill.darker(103);
  }
  const QRectF card = QRectF(rect()).adjusted(2, 1, -2, -3);
  paintElevatedCard(
      painter, *this,
      {.card = card, .radius = 12, .rings = 3, .firstAlpha = 30, .alphaStep = 8, .fill = fill});
  if (!Appearance::instance().isDark()) {
    // The elevation lies below the card: on the white page a tile would
    // show no top edge, as if the search field above had cut it off.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 28), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
  painter.drawPixmap((width() - kTileIconSize) / 2, kTop, pin_);
  painter.setFont(titleFont());
  painter.setPen(AppTheme::current().onSurface);
  // Each line centred on its own, as a centred label sets them.
  for (int i = 0; i < 2; ++i) {
    const qreal lineWidth = lines_[i].size().width();
    painter.drawStaticText(
        QPointF((width() - lineWidth) / 2, kTop + kTileIconSize + kGap + i * lineSpacing() + 1),
        lines_[i]);
  }
}

void CategoryTile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
    onTap_();
  }
}

void CategoryTile::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void CategoryTile::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

}  // namespace surveyregionadmin
