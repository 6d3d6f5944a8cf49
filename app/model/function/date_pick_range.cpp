/*
 * Lets the user pick a span of days in a dialog and hands it to the caller's callbacks as two
 * texts. The coroutine gives the root navigator a builder, which makes the frame and a
 * DateRangePicker with the same look as the single date dialog, then waits until the dialog has
 * closed. Without a root navigator it returns at once and calls neither callback.
 */
#include "model/function/date_pick_range.h"

#include <QLabel>
#include <QVBoxLayout>

#include "model/function/date_pick.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/navigator.h"
#include "widgets/animated_dialog_frame.h"
#include "widgets/date_range_picker.h"

// The arguments are taken by value because the coroutine is suspended while the dialog is open,
// when a caller's temporaries may be gone.
QCoro::Task<> datePickRangeDesign(QString start,
                                  QString end,
                                  std::function<void(const QString&, const QString&)> onSelection,
                                  std::function<void()> onSubmit,
                                  QDate first,
                                  QDate last) {
  Navigator* navigator = Navigator::root();
  if (!navigator) {
    co_return;
  }
  // Built as a named object: a temporary inside the co_await expression would be
  // destroyed twice by g++ 12.
  std::function<QWidget*(std::function<void(const QVariant&)>)> build =
      [start, end, onSelection, onSubmit, first,
       last](std::function<void(const QVariant&)> close) -> QWidget* {
    const QColor background =
        Appearance::instance().isDark() ? AppColor::darkCanvas : QColor(Qt::white);
    auto* frame = new AnimatedDialogFrame(AnimatedDialogFrame::Kind::noHeader, background, 340);
    frame->setObjectName(QStringLiteral("dateRangeDialog"));
    frame->contentLayout()->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("Select date range"), frame);
    title->setObjectName(QStringLiteral("dialogTitle"));
    fontStyle18bold().applyTo(title);
    frame->contentLayout()->addWidget(title);
    auto* picker = new DateRangePicker(datePickerLook(), QDate::currentDate(), start, end, frame);
    if (first.isValid() || last.isValid()) {
      picker->setBounds(first, last);
    }
    frame->contentLayout()->addWidget(picker, 0, Qt::AlignHCenter);
    // Here first and last are the picker's texts, not the QDate bounds of the same names.
    // onSelection runs before onSubmit, so the submit step can count on the new pair; an empty
    // callback is skipped.
    QObject::connect(picker, &DateRangePicker::submitted, frame,
                     [onSelection, onSubmit, close](const QString& first, const QString& last) {
                       if (onSelection) {
                         onSelection(first, last);
                       }
                       if (onSubmit) {
                         onSubmit();
                       }
                       close(QVariant());
                     });
    // Cancelling runs neither callback, so the caller keeps the pair it had.
    QObject::connect(picker, &DateRangePicker::cancelled, frame, [close] { close(QVariant()); });
    return frame;
  };
  QCoro::Task<QVariant> shown = navigator->showDialog(std::move(build));
  co_await shown;
}
