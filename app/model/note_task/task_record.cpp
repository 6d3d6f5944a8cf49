/*
 * Builds and reads the stored form of a task: make() writes a record, textMember() and intMember()
 * read its members back, and startText() and startOf() convert its start between a moment and its
 * text. Reading never throws here for a record of the wrong shape; it gives an empty optional or
 * an invalid date instead. freeId() scans the whole box, so it has to run before the new record is
 * stored.
 */
#include "model/note_task/task_record.h"

#include <QLocale>
#include <unordered_set>

#include "model/db/damaged_box.h"

namespace task_record {

namespace {

const char* const kStartFormat = "yyyy-MM-ddTHH:mm:ss.zzz";

}  // namespace

std::shared_ptr<TaskBox> openTaskBox() {
  return openOwnBox<vesko::Value>(kBoxName);
}

QString startText(const QDateTime& start) {
  // Written with the C locale's digits whatever the user's locale.
  return QLocale::c().toString(start, QString::fromLatin1(kStartFormat));
}

QDateTime startOf(const QString& text) {
  QDateTime start = QLocale::c().toDateTime(text, QString::fromLatin1(kStartFormat));
  if (!start.isValid()) {
    // Text without the three millisecond digits, such as "2024-05-01T10:00:00", does not match
    // kStartFormat and is read here as ISO.
    start = QDateTime::fromString(text, Qt::ISODateWithMs);
  }
  // The clock reading is kept, not converted: "2024-05-01T10:00:00Z" becomes 10:00 local time.
  if (start.isValid() && start.timeSpec() != Qt::LocalTime) {
    // A kept start is local; a zone written by another program is dropped.
    start = QDateTime(start.date(), start.time());
  }
  return start;
}

vesko::Value make(int id,
                  const QString& name,
                  const QString& notes,
                  const QDateTime& start,
                  QRgb color) {
  vesko::Map record;
  record.set(vesko::Value("id"), vesko::Value(id));
  record.set(vesko::Value("name"), vesko::Value(name.toStdString()));
  record.set(vesko::Value("notes"), vesko::Value(notes.toStdString()));
  record.set(vesko::Value("startDate"), vesko::Value(startText(start).toStdString()));
  // Widened because an opaque colour such as 0xFF000000 does not fit a signed 32-bit integer.
  record.set(vesko::Value("color"), vesko::Value(static_cast<qint64>(color)));
  return vesko::Value(std::move(record));
}

std::optional<QString> textMember(const vesko::Value& record, const char* key) {
  const vesko::Map* map = record.getIf<vesko::Map>();
  const vesko::Value* member = map ? map->find(vesko::Value(key)) : nullptr;
  const std::string* text = member ? member->getIf<std::string>() : nullptr;
  return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}

std::optional<qint64> intMember(const vesko::Value& record, const char* key) {
  const vesko::Map* map = record.getIf<vesko::Map>();
  const vesko::Value* member = map ? map->find(vesko::Value(key)) : nullptr;
  const std::int64_t* number = member ? member->getIf<std::int64_t>() : nullptr;
  return number ? std::optional<qint64>(*number) : std::nullopt;
}

int freeId(qint64 msecsSinceEpoch, const TaskBox& box) {
  std::unordered_set<qint64> taken;
  for (const vesko::Value& value : box.values()) {
    if (const std::optional<qint64> id = intMember(value, "id")) {
      taken.insert(*id);
    }
  }
  // The second modulo keeps a time before 1970 in range: -1 gives 99999, while 1700000123456 gives
  // 23456. If that is taken, 23457 is tried, and 99999 is followed by 0.
  int id = static_cast<int>(((msecsSinceEpoch % kIdRange) + kIdRange) % kIdRange);
  // A box that holds every id cannot give a free one; the drawn id stays.
  for (int tries = 0; tries < kIdRange && taken.count(id) > 0; ++tries) {
    id = (id + 1) % kIdRange;
  }
  return id;
}

}  // namespace task_record
