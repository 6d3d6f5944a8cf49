#include "view/feedback/feedback_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

#include "model/theme/apptextstyle.h"
#include "state/appearance.h"
#include "widgets/plain_text.h"

namespace feedback_view {

namespace {

constexpr int kFeedbackIconSize = 18;

// The text as it fits in `lines` lines of `width`: whole, or cut with an
// ellipsis at the end of the last line.
QString fittedText(const QString& text, const QFont& font, int width, int lines) {
  if (width <= 0 || lines <= 0) {
    return text;
  }
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList shown;
  int start = 0;
  for (int i = 0; i < lines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
      break;
    }
    line.setLineWidth(width);
    start = line.textStart();
    shown << text.mid(start, line.textLength());
  }
  const bool more = layout.createLine().isValid();
  layout.endLayout();
  if (!more) {
    return text;
  }
  const QString rest = text.mid(start).simplified();
  shown.last() = QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
  for (QString& each : shown) {
    each = each.trimmed();
  }
  return shown.join(QLatin1Char('\n'));
}

}  // namespace

FeedbackWidget::FeedbackWidget(const FontGlyph& icon, int maxLines, QWidget* parent)
    : QWidget(parent), icon_(icon), maxLines_(maxLines) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(10);
  mark_ = new QLabel(this);
  mark_->setFixedSize(kFeedbackIconSize + 4, kFeedbackIconSize + 4);
  mark_->setAlignment(Qt::AlignCenter);
  row->addWidget(mark_, 0, Qt::AlignTop);
  label_ = new PlainLabel(this);
  label_->setObjectName(QStringLiteral("feedbackText"));
  label_->setWordWrap(true);
  // Names in Arabic too start beside their icon, and a short text sits on its first line.
  label_->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute |
                       (maxLines > 1 ? Qt::AlignTop : Qt::AlignVCenter));
  label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(label_, 1);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void FeedbackWidget::setText(const QString& text) {
  text_ = text;
  setToolTip(plainToolTip(text));
  fit();
}

void FeedbackWidget::setBold(bool bold) {
  bold_ = bold;
  restyle();
}

int FeedbackWidget::linesHeight(int lines) const {
  return lineHeight() * lines + 4;
}

int FeedbackWidget::lineHeight() const {
  // Arabic names come in a taller fallback font than the label's own.
  QTextLayout sample(QStringLiteral("Ag \u0627\u0644\u0628\u0635\u0631\u0629"), label_->font());
  sample.beginLayout();
  const QTextLine line = sample.createLine();
  const int height = line.isValid() ? qCeil(line.height()) : 0;
  sample.endLayout();
  return std::max(label_->fontMetrics().lineSpacing(), height);
}

void FeedbackWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fit();
}

void FeedbackWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    fit();
  }
}

void FeedbackWidget::fit() {
  label_->setText(fittedText(text_, label_->font(), label_->width(), maxLines_));
  label_->setFixedHeight(lineHeight() * maxLines_ + 2);
}

void FeedbackWidget::restyle() {
  const bool dark = Appearance::instance().isDark();
  const QColor grey = dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x61, 0x61, 0x61);
  TextStyle style = fontStyle15();
  style.font.setPixelSize(16);
  style.font.setBold(bold_);
  style.color = grey;
  style.applyTo(label_);
  mark_->setPixmap(glyphPixmap(icon_, grey, kFeedbackIconSize, devicePixelRatioF()));
  fit();
}

}  // namespace feedback_view
