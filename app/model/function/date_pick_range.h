#pragma once

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QString>
#include <functional>

// Shows the "Select date range" dialog: a range calendar opening on the
// current month with "Cancel" and "OK". The pending pair starts as `start`
// and `end` and changes only when a range has both days. "OK" gives the pair
// to `onSelection`, runs `onSubmit` and closes the dialog; "Cancel" only
// closes it. Valid bounds `first` and `last` limit the days that can be
// chosen (the calendar then opens on the month in them nearest to today).
// Completes when the dialog has closed.
QCoro::Task<> datePickRangeDesign(QString start,
                                  QString end,
                                  std::function<void(const QString&, const QString&)> onSelection,
                                  std::function<void()> onSubmit,
                                  QDate first = {},
                                  QDate last = {});
