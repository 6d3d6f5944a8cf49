#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

// The task form ("/TaskFormView"): a title, notes, a start from a date
// ("yyyy-MM-dd") and a 12-hour time ("9:05 PM"), a colour and an optional
// reminder at the start. A save that passes its checks closes the route with
// the task record (a vesko::Value); leaving the form returns nothing.
// Registered by its screen and removed with its route. UI thread only.
class TaskFormCon : public Controller {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  TaskFormCon();

  // The colours offered, in order; the first is the default.
  static const QList<QColor>& taskColors();

  void selectColore(int index);
  void toggleNotification(bool value);

  // The title's check: "Please Enter Task title" when it is empty.
  static std::optional<QString> titleRequired(const QString& text);
  // The local start of a date text and a time text, with zero seconds; none
  // when either cannot be read, an invalid one when the local clock skips
  // that time on that day (a change to daylight-saving time).
  static std::optional<QDateTime> startOf(const QString& date, const QString& time);

  // Checks the form, builds the record with a free id, schedules its
  // reminder when asked and closes the form with it. A refusal leaves the
  // form open with its input; a failure to schedule throws (the button
  // shows its error) and returns nothing.
  QCoro::Task<> saveTask();

  TextEditingController titleController;
  TextEditingController notesController;
  TextEditingController dateController;
  TextEditingController timeController;
  FormKey formKey;
  QColor selectedColor;
  QList<QColor> colors;
  bool reminderOn = false;
  // The present moment; tests set their own.
  Clock clock;
};
