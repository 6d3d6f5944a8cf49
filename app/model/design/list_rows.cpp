/*
 * Builds cards and label rows, and restyles them when the theme changes. TappableCard paints its
 * background around an inner widget that subclasses fill, and turns a mouse release into a call of
 * the stored function. SurveyDesign lays its title and arrow on that inner widget. The text
 * widgets apply their fonts at construction and again on themeChanged, while the card's fill is
 * looked up at each paint.
 */
#include "list_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "model/design/elevated_card.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/plain_text.h"

TappableCard::TappableCard(std::function<void()> onTap, qreal radius, QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)), radius_(radius) {
  // The member is tested because the parameter has been moved from by now; an empty function gives
  // false, so the card shows no hand and no hover.
  setTapLook(static_cast<bool>(onTap_));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(8, 5, 8, 5);
  // The content stays reachable by the mouse: a control inside takes its own
  // clicks, and a click on anything else (a text, a picture) passes up to the
  // card, or to the list of cards that holds it.
  card_ = new QWidget(this);
  outer->addWidget(card_);
}

void TappableCard::setTapLook(bool tappable) {
  tappable_ = tappable;
  if (tappable) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
  setAttribute(Qt::WA_Hover, tappable);
}

void TappableCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor fill = AppTheme::current().cardColor;
  if (hovered_) {
    // On a fill whose HSV value is 200, lighter(125) gives 250 and darker(103) about 194.
    fill = Appearance::instance().isDark() ? fill.lighter(125) : fill.darker(103);
  }
  // Elevation drawn as a few soft outlines: long lists of cards stay cheap to paint.
  paintElevatedCard(painter, *this,
                    {.card = QRectF(card_->geometry()),
                     .radius = radius_,
                     .rings = 4,
                     .firstAlpha = 34,
                     .alphaStep = 7,
                     .fill = fill});
}

void TappableCard::mouseReleaseEvent(QMouseEvent* event) {
  // The button must come up inside the card, so dragging off before letting go cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
    onTap_();
  }
}

void TappableCard::enterEvent(QEnterEvent*) {
  // Copies the tap look instead of setting true, so a plain card keeps its normal fill under the
  // mouse.
  hovered_ = tappable_;
  update();
}

void TappableCard::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

CustomListTile::CustomListTile(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 16, 8);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = new PlainLabel(title, this);
  title_->setObjectName(QStringLiteral("tileTitle"));
  subtitle_ = new PlainLabel(subtitle, this);
  subtitle_->setObjectName(QStringLiteral("tileSubtitle"));
  subtitle_->setWordWrap(true);
  subtitle_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  auto* trailing = new QWidget(this);  // the empty trailing icon slot
  trailing->setFixedSize(24, 24);
  row->addWidget(trailing, 0, Qt::AlignVCenter);
  restyle();
  // Passing this as context ends the connection with the tile, so the lambda cannot run on a
  // deleted one.
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void CustomListTile::restyle() {
  TextStyle title = fontStyle13W500();
  title.color = AppTheme::current().titleLarge;
  title.applyTo(title_);
  fontStyle18().applyTo(subtitle_);
}

SurveyDesign::SurveyDesign(const QString& title, std::function<void()> onTap, QWidget* parent)
    : TappableCard(std::move(onTap), 4, parent) {
  // The row goes on card(), since the base constructor already gave the outer widget its layout
  // and Qt allows a widget only one.
  auto* row = new QHBoxLayout(card());
  row->setContentsMargins(16, 14, 14, 14);
  title_ = new PlainLabel(title, card());
  title_->setObjectName(QStringLiteral("surveyTitle"));
  title_->setWordWrap(true);
  arrow_ = new QLabel(card());
  arrow_->setFixedSize(26, 26);
  row->addWidget(title_, 1);
  row->addWidget(arrow_, 0, Qt::AlignVCenter);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void SurveyDesign::setTitle(const QString& title) {
  title_->setText(title);
}

void SurveyDesign::restyle() {
  fontStyle15Bold().applyTo(title_);
  arrow_->setPixmap(glyphPixmap(AppIcons::circleRight(), AppColor::peach, 26));
  // The base class reads the card colour in paintEvent, so a theme change needs a repaint as well
  // as new fonts.
  update();
}

CustomTextLabel::CustomTextLabel(const QString& text, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 10, 20, 0);
  label_ = new PlainLabel(text, this);
  label_->setObjectName(QStringLiteral("textLabel"));
  label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  row->addWidget(label_);
  fontStyle15Bold().applyTo(label_);
  connect(&Appearance::instance(), &Appearance::themeChanged, this,
          [this] { fontStyle15Bold().applyTo(label_); });
}
