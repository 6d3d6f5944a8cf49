/*
 * Draws a tile as a button with an icon and, beneath it, a title cut to two lines. The constructor
 * makes the widgets, and restyle() does what depends on the theme, once at the end of construction
 * and again at each theme change: it draws the icon, sets the colours and breaks the title with
 * elidedLines(). That function keeps no state, and the announcement cards use it too.
 */
#include "view/home/category_tile.h"

#include <QLabel>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/plain_text.h"

namespace homepages {

namespace {

constexpr int kCardHeight = 74;
constexpr int kIconSize = 40;
constexpr int kTitleSize = 13;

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
    const bool last = i == lines - 1;
    if (last && start + line.textLength() < text.size()) {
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
    : QWidget(parent), icon_(icon), title_(title) {
  setObjectName(QStringLiteral("categoryTile"));
  setProperty("tileTitle", title);
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  card_ = new QToolButton(this);
  card_->setFixedSize(kWidth, kCardHeight);
  card_->setCursor(Qt::PointingHandCursor);
  card_->setIconSize(QSize(kIconSize, kIconSize));
  // A tooltip may be read as rich text, so the title is escaped and its tags are not taken as
  // markup.
  card_->setToolTip(title.toHtmlEscaped());
  card_->setAccessibleName(title);
  // An empty function is allowed and makes a tap do nothing.
  connect(card_, &QToolButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) {
      onTap();
    }
  });
  label_ = new PlainLabel(this);
  label_->setObjectName(QStringLiteral("tileTitle"));
  label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label_->setFixedWidth(kWidth);
  column->addWidget(card_);
  column->addWidget(label_);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void CategoryTile::restyle() {
  const bool dark = Appearance::instance().isDark();
  const QColor fill = dark ? AppTheme::darkMode().cardColor : AppColor::peach;
  const QColor ink = dark ? AppColor::peach : QColor(Qt::black);
  card_->setIcon(glyphIcon(icon_, ink, kIconSize));
  card_->setStyleSheet(
      QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 16px; }"
                     "QToolButton:hover { background: %3; }"
                     "QToolButton:pressed { background: %4; }")
          .arg(fill.name(), (dark ? fill.lighter(135) : fill.darker(108)).name(),
               (dark ? fill.lighter(130) : fill.darker(106)).name(),
               (dark ? fill.lighter(160) : fill.darker(114)).name()));
  QFont font(QStringLiteral("Ubuntu"));
  font.setPixelSize(kTitleSize);
  font.setWeight(QFont::Bold);
  label_->setFont(font);
  TextStyle{font, AppTheme::current().onSurface}.applyTo(label_);
  label_->setText(elidedLines(title_, font, kWidth, 2));
  // Two lines high even for a one-line title, so that tiles side by side have the same height.
  label_->setFixedHeight(QFontMetrics(font).lineSpacing() * 2 + 2);
}

}  // namespace homepages
