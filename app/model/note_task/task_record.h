#pragma once

#include <QDateTime>
#include <QRgb>
#include <QString>
#include <memory>
#include <optional>

#include "vesko/box.h"
#include "vesko/value.h"

// The personal tasks of the device: maps in the untyped box "task" under
// auto-increment keys, each with the keys `id` (an integer 0 to 99999),
// `name`, `notes`, `startDate` (local, "yyyy-MM-ddTHH:mm:ss.zzz") and
// `color` (ARGB), in that order. UI thread only.
namespace task_record {

using TaskBox = vesko::BoxImpl<vesko::Value>;

inline constexpr const char* kBoxName = "task";
inline constexpr int kIdRange = 100000;

// The box, opened first when it is not open; throws when it cannot be.
std::shared_ptr<TaskBox> openTaskBox();

// A start as the record keeps it: local, without a zone designator.
QString startText(const QDateTime& start);
// A kept start read back as a local moment; invalid for another text.
QDateTime startOf(const QString& text);

// The record, its keys in their stored order.
vesko::Value make(int id,
                  const QString& name,
                  const QString& notes,
                  const QDateTime& start,
                  QRgb color);

// A member that is a text, an integer; none for another kind or none.
std::optional<QString> textMember(const vesko::Value& record, const char* key);
std::optional<qint64> intMember(const vesko::Value& record, const char* key);

// The id of a task created at `msecsSinceEpoch`: the milliseconds modulo
// 100000, stepped on by one (modulo 100000) while a record of `box` holds it.
// Ids repeat every 100 seconds; a shared id would make one task's deletion
// cancel the other's reminder.
int freeId(qint64 msecsSinceEpoch, const TaskBox& box);

}  // namespace task_record
