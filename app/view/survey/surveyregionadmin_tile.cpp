#include "view/survey/surveyregionadmin_tile.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/plain_text.h"

namespace surveyregionadmin {

namespace {

constexpr int kTileIconSize = 46;
constexpr int kTileTitleSize = 13;
constexpr int kTileTextWidth = CategoryTile::kWidth - 12;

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

CategoryTile::CategoryTile(const FontGlyph& icon,
                           const QString& title,
                           std::function<void()> onTap,
                           QWidget* parent)
    : QFrame(parent), icon_(icon), title_(title), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("regionTile"));
  setFixedWidth(kWidth);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setToolTip(plainToolTip(title));
  setAccessibleName(title);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 12, 6, 10);
  column->setSpacing(6);
  pin_ = new QLabel(this);
  pin_->setAlignment(Qt::AlignCenter);
  pin_->setFixedHeight(kTileIconSize);
  label_ = new PlainLabel(this);
  label_->setObjectName(QStringLiteral("tileTitle"));
  label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  column->addWidget(pin_);
  column->addWidget(label_);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void CategoryTile::restyle() {
  const bool dark = Appearance::instance().isDark();
  pin_->setPixmap(
      glyphPixmap(icon_, dark ? AppColor::peach : AppColor::peach.darker(135), kTileIconSize));
  QFont font(QStringLiteral("Ubuntu"));
  font.setPixelSize(kTileTitleSize);
  font.setWeight(QFont::Bold);
  TextStyle{font, AppTheme::current().onSurface}.applyTo(label_);
  label_->setText(elidedLines(title_, font, kTileTextWidth, 2));
  label_->setFixedHeight(QFontMetrics(font).lineSpacing() * 2 + 2);
  update();
}

void CategoryTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(2, 1, -2, -3);
  painter.setBrush(Qt::NoBrush);
  for (int i = 1; i <= 3; ++i) {
    painter.setPen(QPen(QColor(0, 0, 0, 30 - 8 * i), 1));
    painter.drawRoundedRect(card.adjusted(-i * 0.5, -i * 0.25 + 1, i * 0.5, i * 0.75 + 1), 12 + i,
                            12 + i);
  }
  QPainterPath path;
  path.addRoundedRect(card, 12, 12);
  QColor fill = AppTheme::current().cardColor;
  if (hovered_) {
    fill = Appearance::instance().isDark() ? fill.lighter(125) : fill.darker(103);
  }
  painter.fillPath(path, fill);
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
