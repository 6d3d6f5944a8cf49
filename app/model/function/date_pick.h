#pragma once

#include <qcoro/qcorotask.h>

#include <QDate>
#include <functional>
#include <optional>

#include "widgets/date_picker.h"
#include "widgets/text_editing_controller.h"

struct DatePickOptions {
  std::optional<QDate> initialDisplayDate{};  // default today
  DatePicker::View view = DatePicker::View::month;
  QDate firstDate{};  // the range that may be chosen; invalid: no bound
  QDate lastDate{};
  std::function<QString(QDate)> format{};  // default formatPickedDate
};

// The look of the date pickers in the mode in effect (the range picker's too).
DatePicker::Look datePickerLook();

// A picked date as date fields hold it: "yyyy-M-d", without leading zeros.
QString formatPickedDate(QDate date);

// Shows the "Select Date" dialog; confirming a date writes it into
// `controller` (as the options' format writes it) and closes the dialog, cancelling closes it and
// changes nothing. Completes when the dialog has closed.
QCoro::Task<> datePickSynf(TextEditingController* controller, DatePickOptions options = {});
