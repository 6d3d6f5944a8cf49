#include "view/note_task/task_data_source.h"

#include "model/note_task/task_record.h"

TaskDataSource::TaskDataSource(const QList<vesko::Value>& tasks) {
  appointments_.reserve(static_cast<std::size_t>(tasks.size()));
  for (const vesko::Value& task : tasks) {
    const std::optional<QString> start = task_record::textMember(task, "startDate");
    const std::optional<QString> name = task_record::textMember(task, "name");
    const std::optional<qint64> color = task_record::intMember(task, "color");
    const std::optional<qint64> id = task_record::intMember(task, "id");
    const QDateTime from = start ? task_record::startOf(*start) : QDateTime();
    if (!from.isValid() || !name || !color || !id) {
      continue;
    }
    CalendarAppointment entry;
    entry.start = from;
    // Every entry lasts the same: an end at the build's moment would make a
    // past task stretch up to now.
    entry.end = from.addSecs(kEntryMinutes * 60);
    entry.subject = *name;
    entry.notes = task_record::textMember(task, "notes").value_or(QStringLiteral("No Notes"));
    entry.color = QColor::fromRgba(static_cast<QRgb>(*color));
    entry.id = QString::number(*id);
    appointments_.push_back(std::move(entry));
  }
}
