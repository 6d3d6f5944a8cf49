/*
 * Shows one needs request on a card of fixed height and can be refilled for another at any time.
 * The constructor creates empty labels and a button whose handler looks up the stored action only
 * when pressed; fill() then sets the texts, swaps the action and brings the button's look in line
 * with the request. The remembered mark tells a refill for the same request from one for a
 * different request.
 */
#include "view/needs/needs_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "model/class/needs_model.h"
#include "model/design/button_download.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "widgets/elided_label.h"
#include "widgets/plain_text.h"

namespace {

// Gives a press on a card not yet filled, or filled with an empty action, a task that ends at
// once; calling the empty function would throw.
QCoro::Task<> noNeedsAction() {
  co_return;
}

}  // namespace

NeedsCard::NeedsCard(QWidget* parent) : CardFrame(parent) {
  setObjectName(QStringLiteral("needsCard"));
  // The list uses the same constant as its row height, so the two cannot drift apart.
  setFixedHeight(kHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 14, 18, 8);
  column->setSpacing(4);
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  title_ = new PlainLabel(this);
  title_->setObjectName(QStringLiteral("needsTitle"));
  content_ = new ElidedLabel(QString(), this);
  content_->setObjectName(QStringLiteral("needsContent"));
  texts->addWidget(title_);
  texts->addWidget(content_);
  texts->addStretch();
  top->addLayout(texts, 1);
  day_ = new PlainLabel(this);
  day_->setObjectName(QStringLiteral("needsDay"));
  top->addWidget(day_, 0, Qt::AlignTop);
  column->addLayout(top, 1);
  // The button runs whatever request the card shows at the press.
  button_ = new ButtonDownload(
      QString(), [this] { return action_ ? action_() : noNeedsAction(); }, AppColor::peach, false,
      this);
  button_->button()->setObjectName(QStringLiteral("needsButton"));
  column->addWidget(button_, 0, Qt::AlignHCenter);
}

void NeedsCard::fill(const NeedsModel& request,
                     bool representative,
                     const QString& buttonText,
                     std::function<QCoro::Task<>()> action,
                     const QString& mark,
                     bool busy) {
  // Styled at each fill, so a refill after a theme switch is enough to update the card. It comes
  // before the height is measured below, which depends on the font.
  fontStyle15Bold().applyTo(title_);
  fontStyle15Grey().applyTo(content_);
  fontStyle15().applyTo(day_);
  title_->setText(representative ? QStringLiteral("Request for:\n") + request.notificationPage
                                 : request.notificationBody);
  // The whole of its lines, whichever font the theme gives it.
  title_->setMinimumHeight(title_->sizeHint().height());
  content_->setFullText(request.notificationContent);
  day_->setText(request.dayText());
  button_->setText(buttonText);
  action_ = std::move(action);
  BusyButton* button = button_->button();
  // A new mark means the card has moved to another request, so the button drops the look left by
  // the previous one. With the same mark it is left alone, and a refresh in the middle of an
  // action does not reset it.
  if (mark != mark_) {
    mark_ = mark;
    button->reset();
  }
  // Touches the button only when its state differs from `busy`, so repeated refills do not set the
  // running state again.
  if (busy != (button->state() == BusyButton::State::running)) {
    button->setRunning(busy);
  }
}
