/*
 * Wraps a BusyButton, which runs the action and keeps the state; this class sets its look and
 * translates its state for the forms. Nothing is cached here, so status() reflects the button at
 * the time of the call.
 */
#include "button_download.h"

#include <QHBoxLayout>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"

ButtonDownload::ButtonDownload(const QString& text,
                               std::function<QCoro::Task<>()> onPressed,
                               QColor color,
                               bool disabled,
                               QWidget* parent)
    : QWidget(parent) {
  const TextStyle style = fontStyleDefault();
  BusyButton::Look look;
  look.text = text;
  look.fill = color;
  look.font = style.font;
  look.textColor = style.color;
  look.completedText = QStringLiteral("Waiting...");
  look.failedText = QStringLiteral("error");
  look.failedFill = AppColor::red;
  look.progressColor = Qt::black;
  button_ = new BusyButton(look, this);
  button_->setObjectName(QStringLiteral("buttonDownload"));
  button_->setAction(std::move(onPressed));
  button_->setDisabled(disabled);
  button_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 10, 0, 10);
  // Centred, the button keeps its own preferred width instead of filling the row.
  layout->addWidget(button_, 0, Qt::AlignCenter);
}

std::optional<Buttonstatus> ButtonDownload::status() const {
  switch (button_->state()) {
    case BusyButton::State::running:
      return Buttonstatus::loading;
    case BusyButton::State::completed:
      return Buttonstatus::success;
    case BusyButton::State::failed:
      return Buttonstatus::error;
    // Idle has no Buttonstatus, so it leaves the switch and gives an empty optional.
    case BusyButton::State::idle:
      break;
  }
  return std::nullopt;
}

void ButtonDownload::setText(const QString& text) {
  // The look is set as a whole, so a changed copy keeps the colours, font and the completed and
  // failed texts.
  BusyButton::Look look = button_->look();
  look.text = text;
  button_->setLook(look);
}
