/*
 * Lets the user pick one date in a dialog and puts it as text into a text controller. datePickSynf
 * hands the root navigator a builder, which makes the frame, a title and a DatePicker styled by
 * datePickerLook, and ties the picker's two signals to the navigator's close callback. The date
 * travels through the controller alone: the dialog's own result is an empty QVariant whether the
 * user confirms or cancels.
 */
#include "date_pick.h"

#include <QLabel>
#include <QPointer>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/navigator.h"
#include "widgets/animated_dialog_frame.h"

QString formatPickedDate(QDate date) {
  // 5 March 2024 gives "2024-3-5". parseDateText does not read that form back, since it wants two
  // digits for month and day.
  return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

DatePicker::Look datePickerLook() {
  const bool dark = Appearance::instance().isDark();
  DatePicker::Look look;
  look.headerFont = QFont(QStringLiteral("Ubuntu"));
  look.headerFont.setPixelSize(15);
  look.headerFont.setBold(true);
  look.headerText = Qt::black;
  look.headerBackground = AppColor::peach;
  const TextStyle cell = fontStyle15();
  look.cellFont = cell.font;
  look.cellText = dark ? QColor(Qt::white) : QColor(Qt::black);
  look.mutedText = AppColor::grey;
  look.selection = AppColor::peach;
  const TextStyle selection = fontStyleDefault();
  look.selectionFont = selection.font;
  look.selectionText = selection.color;
  look.todayMark = dark ? QColor(Qt::white) : QColor(Qt::black);
  look.buttonFont = fontStyle15Bold().font;
  look.buttonText = dark ? AppColor::peach : QColor(Qt::black);
  return look;
}

QCoro::Task<> datePickSynf(TextEditingController* controller, DatePickOptions options) {
  Navigator* navigator = Navigator::root();
  if (!navigator) {
    co_return;
  }
  // The dialog can stay open longer than the controller lives; the pointer then turns null and the
  // submitted handler skips the write.
  QPointer<TextEditingController> target(controller);
  const QDate display = options.initialDisplayDate.value_or(QDate::currentDate());
  const DatePicker::View view = options.view;
  const QDate first = options.firstDate;
  const QDate last = options.lastDate;
  // Calling an empty std::function throws, so the handler gets formatPickedDate in its place.
  const std::function<QString(QDate)> format =
      options.format ? options.format : std::function<QString(QDate)>(&formatPickedDate);
  // Built as a named object: a temporary inside the co_await expression would be
  // destroyed twice by g++ 12.
  std::function<QWidget*(std::function<void(const QVariant&)>)> build =
      [target, display, view, first, last,
       format](std::function<void(const QVariant&)> close) -> QWidget* {
    const QColor background =
        Appearance::instance().isDark() ? AppColor::darkCanvas : QColor(Qt::white);
    auto* frame = new AnimatedDialogFrame(AnimatedDialogFrame::Kind::noHeader, background, 340);
    frame->setObjectName(QStringLiteral("datePickDialog"));
    frame->contentLayout()->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("Select Date"), frame);
    title->setObjectName(QStringLiteral("dialogTitle"));
    fontStyle18bold().applyTo(title);
    frame->contentLayout()->addWidget(title);
    auto* picker = new DatePicker(datePickerLook(), view, display, frame);
    picker->setFixedSize(300, 300 + 44);
    // One valid bound is enough to set the range; the other is passed on invalid, meaning no bound
    // on that side.
    if (first.isValid() || last.isValid()) {
      picker->setRange(first, last);
    }
    frame->contentLayout()->addWidget(picker, 0, Qt::AlignHCenter);
    // The text is written before close, so a caller resumed after the dialog finds it in place.
    QObject::connect(picker, &DatePicker::submitted, frame, [target, close, format](QDate date) {
      if (target) {
        target->setText(format(date));
      }
      close(QVariant());
    });
    QObject::connect(picker, &DatePicker::cancelled, frame, [close] { close(QVariant()); });
    return frame;
  };
  QCoro::Task<QVariant> shown = navigator->showDialog(std::move(build));
  co_await shown;
}
