/*
 * Draws an icon beside a wrapping text and keeps both in one grey. The setters pass the text on or
 * store the weight, while restyle() derives font, colour and icon afresh from the stored state and
 * the current theme.
 */
#include "view/feedback/feedback_widget.h"

#include <QHBoxLayout>
#include <QLabel>

#include "model/theme/apptextstyle.h"
#include "state/appearance.h"
#include "widgets/wrapped_text.h"

namespace feedback_view {

namespace {

constexpr int kFeedbackIconSize = 18;

}  // namespace

FeedbackWidget::FeedbackWidget(const FontGlyph& icon, QWidget* parent)
    : QWidget(parent), icon_(icon) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(10);
  mark_ = new QLabel(this);
  // A square of 18 + 4 = 22 leaves 2 pixels round the icon; with the top alignment it stays beside
  // the first line when the text wraps.
  mark_->setFixedSize(kFeedbackIconSize + 4, kFeedbackIconSize + 4);
  mark_->setAlignment(Qt::AlignCenter);
  row->addWidget(mark_, 0, Qt::AlignTop);
  text_ = new WrappedText(this);
  text_->setObjectName(QStringLiteral("feedbackText"));
  row->addWidget(text_, 1);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void FeedbackWidget::setText(const QString& text) {
  text_->setText(text);
}

const QString& FeedbackWidget::text() const {
  return text_->text();
}

void FeedbackWidget::setBold(bool bold) {
  bold_ = bold;
  restyle();
}

void FeedbackWidget::restyle() {
  const bool dark = Appearance::instance().isDark();
  const QColor grey = dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x61, 0x61, 0x61);
  // The style is rebuilt from the base font each time, so the weight has to come from bold_;
  // otherwise a theme change would lose it.
  TextStyle style = fontStyle15();
  style.font.setPixelSize(16);
  style.font.setBold(bold_);
  style.color = grey;
  style.applyTo(text_);
  mark_->setPixmap(glyphPixmap(icon_, grey, kFeedbackIconSize, devicePixelRatioF()));
}

}  // namespace feedback_view
