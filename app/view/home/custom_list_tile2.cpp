/*
 * Lays out a tappable row on the card that TappableCard provides: an icon on a disc, a title over
 * a subtitle, and an arrow. The constructor builds the labels once, and restyle() then styles the
 * texts and draws both pixmaps. It runs again when the theme changes or when setLeading() brings a
 * different glyph.
 */
#include "view/home/custom_list_tile2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/plain_text.h"

namespace {

constexpr int kLeadingSize = 40;

QLabel* plainLabel(const QString& text, const char* name, QWidget* parent) {
  auto* label = new PlainLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

}  // namespace

CustomListTile2::CustomListTile2(const QString& title,
                                 const QString& subtitle,
                                 std::function<void()> onTap,
                                 const FontGlyph& leading,
                                 QWidget* parent)
    : TappableCard(std::move(onTap), 12, parent), glyph_(leading) {
  setObjectName(QStringLiteral("settingsRow"));
  setProperty("title", title);
  auto* row = new QHBoxLayout(card());
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(14);
  leading_ = plainLabel(QString(), "rowIcon", card());
  leading_->setFixedSize(kLeadingSize, kLeadingSize);
  leading_->setAlignment(Qt::AlignCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  title_ = plainLabel(title, "rowTitle", card());
  subtitle_ = plainLabel(subtitle, "rowSubtitle", card());
  subtitle_->setWordWrap(true);
  // An empty subtitle is hidden, so it takes no room under the title.
  subtitle_->setVisible(!subtitle.isEmpty());
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  arrow_ = new QLabel(card());
  arrow_->setFixedSize(26, 26);
  row->addWidget(leading_, 0, Qt::AlignVCenter);
  row->addLayout(texts, 1);
  row->addWidget(arrow_, 0, Qt::AlignVCenter);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void CustomListTile2::setLeading(const FontGlyph& leading) {
  // The Settings tab sets its mode icon at every refresh of the home shell (each tab switch).
  if (leading == glyph_) {
    return;
  }
  // restyle() draws from glyph_, so the new glyph is stored first.
  glyph_ = leading;
  restyle();
}

void CustomListTile2::restyle() {
  const bool dark = Appearance::instance().isDark();
  TextStyle title = fontStyle18();
  title.color = AppTheme::current().titleLarge;
  title.applyTo(title_);
  TextStyle subtitle = fontStyle15();
  subtitle.color = AppColor::grey;
  subtitle.applyTo(subtitle_);
  // The colour is drawn into the pixmap, so a theme change needs a new one.
  leading_->setPixmap(glyphPixmap(glyph_, dark ? AppColor::peach : QColor(Qt::black), 20));
  QColor disc = AppColor::peach;
  disc.setAlpha(dark ? 46 : 130);
  // HexArgb keeps the disc's alpha in the style sheet, where a plain name() would drop it. The
  // radius of 20 px is half of kLeadingSize and makes the square label round, so change the two
  // together.
  leading_->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 20px; }")
                              .arg(disc.name(QColor::HexArgb)));
  arrow_->setPixmap(glyphPixmap(AppIcons::circleRight(), AppColor::peach, 26));
  update();
}
