/*
 * Lets the user pick a time in a dialog and writes it into a text controller. timePick gives the
 * navigator a builder, which receives a close callback; the picker's two signals call it, and the
 * waiting coroutine then finishes. The colours come from the appearance in effect when the dialog
 * is built.
 */
#include "model/function/time_pick.h"

#include <QPointer>
#include <QVBoxLayout>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/navigator.h"
#include "widgets/animated_dialog_frame.h"

TimePicker::Look timePickerLook() {
  const bool dark = Appearance::instance().isDark();
  TimePicker::Look look;
  look.captionFont = fontStyle15().font;
  look.captionFont.setPixelSize(13);
  look.captionText = AppColor::grey;
  look.digitsFont = fontStyle15().font;
  look.digitsFont.setPixelSize(40);
  look.digitsText = dark ? QColor(Qt::white) : QColor(Qt::black);
  look.digitsBackground = dark ? QColor(0x42, 0x42, 0x42) : QColor(0xEE, 0xEE, 0xEE);
  look.selection = AppColor::peach;
  // Black in both modes, because the peach behind it does not change with the mode either.
  look.selectionText = Qt::black;
  look.dialFace = dark ? QColor(0x42, 0x42, 0x42) : QColor(0xEE, 0xEE, 0xEE);
  look.dialFont = fontStyle15().font;
  look.dialText = dark ? QColor(Qt::white) : QColor(Qt::black);
  look.buttonFont = fontStyle15Bold().font;
  look.buttonText = dark ? AppColor::peach : QColor(Qt::black);
  return look;
}

QCoro::Task<> timePick(TextEditingController* controller) {
  Navigator* navigator = Navigator::root();
  // Without a root navigator the task completes at once and the controller keeps its text.
  if (!navigator) {
    co_return;
  }
  // Becomes null if the controller is destroyed while the dialog is open; the submit handler then
  // only closes the dialog.
  QPointer<TextEditingController> target(controller);
  // Built as a named object: a temporary inside the co_await expression would be
  // destroyed twice by g++ 12.
  std::function<QWidget*(std::function<void(const QVariant&)>)> build =
      [target](std::function<void(const QVariant&)> close) -> QWidget* {
    const QColor background =
        Appearance::instance().isDark() ? AppColor::darkCanvas : QColor(Qt::white);
    auto* frame = new AnimatedDialogFrame(AnimatedDialogFrame::Kind::noHeader, background, 340);
    frame->setObjectName(QStringLiteral("timePickDialog"));
    frame->contentLayout()->setContentsMargins(0, 0, 0, 0);
    auto* picker = new TimePicker(timePickerLook(), QTime::currentTime(), frame);
    frame->contentLayout()->addWidget(picker, 0, Qt::AlignHCenter);
    // The text is set before the close, so a caller resuming after timePick already finds it. With
    // the frame as context object, the connection ends when the frame is destroyed.
    QObject::connect(picker, &TimePicker::submitted, frame, [target, close](QTime time) {
      if (target) {
        target->setText(twelveHourText(time));
      }
      close(QVariant());
    });
    QObject::connect(picker, &TimePicker::cancelled, frame, [close] { close(QVariant()); });
    return frame;
  };
  QCoro::Task<QVariant> shown = navigator->showDialog(std::move(build));
  co_await shown;
}
