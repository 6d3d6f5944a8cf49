#include "view/note_task/task_data_source.h"

#include <tuple>

#include "model/function/date_text.h"
#include "model/note_task/task_record.h"

TaskDataSource::TaskDataSource(const QList<vesko::Value>& tasks) {
  appointments_.reserve(static_cast<std::size_t>(tasks.size()));
  LocalSpans spans;
  for (const vesko::Value& task : tasks) {
    if (std::optional<CalendarAppointment> entry = entryOf(task, spans)) {
      appointments_.push_back(std::move(*entry));
    }
  }
}

std::optional<CalendarAppointment> TaskDataSource::entryOf(const vesko::Value& task,
                                                           LocalSpans& spans) {
  const std::optional<QString> start = task_record::textMember(task, "startDate");
  const std::optional<QString> name = task_record::textMember(task, "name");
  const std::optional<qint64> color = task_record::intMember(task, "color");
  const std::optional<qint64> id = task_record::intMember(task, "id");
  if (!start || !name || !color || !id) {
    return std::nullopt;
  }
  CalendarAppointment entry;
  // Every entry lasts the same: an end at the build's moment would make a
  // past task stretch up to now. The start in the form's own form is read
  // without the locale's parser and the zone asked once a day: thousands of
  // tasks took most of a second.
  if (const std::optional<DateParts> parts = parseDateParts(*start)) {
    std::tie(entry.start, entry.end) = spans.span(parts->date, parts->time, kEntryMinutes * 60);
  } else {
    entry.start = task_record::startOf(*start);
    entry.end = entry.start.addSecs(kEntryMinutes * 60);
  }
  if (!entry.start.isValid()) {
    return std::nullopt;
  }
  entry.subject = *name;
  entry.notes = task_record::textMember(task, "notes").value_or(QStringLiteral("No Notes"));
  entry.color = QColor::fromRgba(static_cast<QRgb>(*color));
  entry.id = QString::number(*id);
  return entry;
}
