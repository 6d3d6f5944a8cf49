/*
 * Keeps the full text in text_ and shows in a label as much of it as fits. Only elide() writes to
 * the label, and it runs again whenever the text, the width or the font changes.
 */
#include "view/analysis/genreal_info.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/plain_text.h"

namespace {
constexpr int kIconSize = 24;
}

GenrealInfo::GenrealInfo(FontGlyph icon, const QString& text, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), text_(text) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 6, 8, 6);
  row->setSpacing(10);
  iconLabel_ = new QLabel(this);
  iconLabel_->setFixedSize(kIconSize, kIconSize);
  textLabel_ = new PlainLabel(this);
  textLabel_->setObjectName(QStringLiteral("genrealInfoText"));
  // With an ignored width hint a long text cannot widen the line; the label takes the room the
  // layout leaves.
  textLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(iconLabel_, 0, Qt::AlignVCenter);
  row->addWidget(textLabel_, 1);
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void GenrealInfo::setText(const QString& text) {
  if (text == text_) {
    return;
  }
  text_ = text;
  elide();
}

QString GenrealInfo::shownText() const {
  return textLabel_->text();
}

void GenrealInfo::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  elide();
}

void GenrealInfo::restyle() {
  const QColor color = Appearance::instance().isDark() ? AppColor::peach : QColor(Qt::black);
  iconLabel_->setPixmap(glyphPixmap(icon_, color, kIconSize));
  fontStyle15Bold().applyTo(textLabel_);
  // Must follow the font change, since the cut is measured with the label's font.
  elide();
}

// Cuts from text_ and not from the label, so a line that grows wider gets back the words it had
// lost.
void GenrealInfo::elide() {
  const int room = std::max(0, textLabel_->width());
  textLabel_->setText(QFontMetrics(textLabel_->font()).elidedText(text_, Qt::ElideRight, room));
}
