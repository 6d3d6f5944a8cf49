/*
 * Builds a main button with a hidden button and label for each action, and computes all their
 * places by hand in layOut(). A click on the main button goes through setUnfolded(), which swaps
 * the icon and either runs the animation or folds at once. Each animation value goes to layOut()
 * as a share from 0 to 1. The flag unfolded_ steers both restyle() and layOut(), so it has to
 * change before they run.
 */
#include "widgets/unfolding_button.h"

#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>
#include <QVariantAnimation>
#include <algorithm>

namespace {

constexpr int kUnfoldMs = 200;
constexpr int kLabelGap = 10;

// Half the side as radius makes a circle: 30 for the main button, 22 for an action. name() gives
// the colour without its alpha, so the fill is opaque.
QString roundButtonStyle(const QColor& fill, int side) {
  return QStringLiteral(
             "QToolButton { background: %1; border: none; border-radius: %2px; }"
             "QToolButton:hover { background: %3; } QToolButton:pressed { background: %4; }")
      .arg(fill.name())
      .arg(side / 2)
      .arg(fill.darker(106).name(), fill.darker(115).name());
}

}  // namespace

UnfoldingButton::UnfoldingButton(FontGlyph openIcon,
                                 FontGlyph closeIcon,
                                 QList<Action> actions,
                                 QWidget* parent)
    : QWidget(parent),
      openIcon_(std::move(openIcon)),
      closeIcon_(std::move(closeIcon)),
      actions_(std::move(actions)) {
  main_ = new QToolButton(this);
  main_->setObjectName(QStringLiteral("unfoldingMain"));
  main_->setCursor(Qt::PointingHandCursor);
  main_->setFixedSize(kMainSide, kMainSide);
  main_->setIconSize(QSize(28, 28));
  connect(main_, &QToolButton::clicked, this, [this] { setUnfolded(!unfolded_); });
  for (int i = 0; i < actions_.size(); ++i) {
    auto* label = new QLabel(actions_[i].text, this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->hide();
    auto* button = new QToolButton(this);
    button->setObjectName(actions_[i].name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(kActionSide, kActionSide);
    button->setIconSize(QSize(20, 20));
    button->setToolTip(actions_[i].text);
    button->hide();
    // The index is captured by value and stays right because actions_ keeps its order after
    // construction. Folding comes first, so run() already finds the button folded.
    connect(button, &QToolButton::clicked, this, [this, i] {
      setUnfolded(false);
      if (actions_[i].run) {
        actions_[i].run();
      }
    });
    labels_ << label;
    buttons_ << button;
  }
  unfold_ = new QVariantAnimation(this);
  unfold_->setDuration(kUnfoldMs);
  unfold_->setEasingCurve(QEasingCurve::OutCubic);
  connect(unfold_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { layOut(value.toReal()); });
  // Needs the buttons and labels in place, since restyle() walks through them.
  setLook({QColor(0xF1, 0xCC, 0xB3), Qt::black, Qt::white, Qt::black});
  layOut(0);
}

void UnfoldingButton::setLook(const Look& look) {
  look_ = look;
  restyle();
}

void UnfoldingButton::restyle() {
  main_->setStyleSheet(roundButtonStyle(look_.fill, kMainSide));
  main_->setIcon(glyphIcon(unfolded_ ? closeIcon_ : openIcon_, look_.ink, 28));
  for (int i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setStyleSheet(roundButtonStyle(look_.fill, kActionSide));
    buttons_[i]->setIcon(glyphIcon(actions_[i].icon, look_.ink, 20));
    // A faint border from the label's ink. It is written as rgba() because its alpha of 40 out of
    // 255 has to reach the style sheet.
    QColor edge = look_.labelInk;
    edge.setAlpha(40);
    labels_[i]->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %3;"
                       " border-radius: 6px; padding: 4px 10px; }")
            .arg(look_.labelFill.name(QColor::HexArgb), look_.labelInk.name(),
                 QStringLiteral("rgba(%1,%2,%3,%4)")
                     .arg(edge.red())
                     .arg(edge.green())
                     .arg(edge.blue())
                     .arg(edge.alpha())));
  }
}

void UnfoldingButton::setUnfolded(bool unfolded) {
  if (unfolded == unfolded_) {
    return;
  }
  unfolded_ = unfolded;
  restyle();
  // A fold in mid-animation must stop it, or later values would go on calling layOut(). Folding
  // itself is not animated.
  unfold_->stop();
  if (unfolded) {
    unfold_->setStartValue(0.0);
    unfold_->setEndValue(1.0);
    // Puts the actions at their start, behind the main button's place, before the first animation
    // value arrives.
    layOut(0.0);
    unfold_->start();
  } else {
    layOut(0.0);
  }
}

// The size depends on unfolded_ alone and `shown` moves only the actions, so the widget takes its
// full size at the first step. Three actions give a height of 60 + 3 * 58 = 234.
void UnfoldingButton::layOut(qreal shown) {
  int labelWidth = 0;
  for (QLabel* label : labels_) {
    labelWidth = std::max(labelWidth, label->sizeHint().width());
  }
  const int count = static_cast<int>(buttons_.size());
  const int rows = unfolded_ ? count : 0;
  const int width = unfolded_ ? labelWidth + kLabelGap + kMainSide : kMainSide;
  const int height = kMainSide + rows * (kActionSide + kGap);
  // Keep the bottom right corner where it was.
  const QPoint corner = geometry().topLeft() + QPoint(this->width(), this->height());
  // Before it is first shown the widget has no place worth keeping, so only its size changes and
  // its position is left to the owner.
  const bool placed = this->width() > 0 && this->height() > 0 && isVisible();
  setFixedSize(width, height);
  if (placed) {
    move(corner - QPoint(width, height));
  }
  main_->move(width - kMainSide, height - kMainSide);
  const int centre = width - kMainSide / 2;
  for (int i = 0; i < count; ++i) {
    QToolButton* button = buttons_[i];
    QLabel* label = labels_[i];
    button->setVisible(unfolded_);
    label->setVisible(unfolded_);
    if (!unfolded_) {
      continue;
    }
    // The last action sits right above the main button; each rises from it.
    const int slot = count - i;
    // With three actions the main button starts at 174 and the tops are 7, 65 and 123: 14 pixels
    // between actions, 7 above the first and 7 below the last. All rise from 182, centred on the
    // main button, so halfway the last one is at 153.
    const int finalTop = height - kMainSide - slot * (kActionSide + kGap) + kGap / 2;
    const int startTop = height - kMainSide + (kMainSide - kActionSide) / 2;
    const int top = qRound(startTop + (finalTop - startTop) * shown);
    button->move(centre - kActionSide / 2, top);
    const QSize hint = label->sizeHint();
    label->resize(hint);
    // Labels end 10 pixels left of their button, so their right edges line up whatever their
    // widths.
    label->move(centre - kActionSide / 2 - kLabelGap - hint.width(),
                top + (kActionSide - hint.height()) / 2);
  }
  raise();
}
