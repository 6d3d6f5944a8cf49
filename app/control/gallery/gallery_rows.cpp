#include "control/gallery/gallery_rows.h"

#include <QJsonArray>

#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/text_of.h"
#include "state/controller.h"

QCoro::Task<QList<QJsonObject>> galleryRows(const Controller& owner,
                                            QString endpoint,
                                            FormFields fields) {
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  QList<QJsonObject> rows;
  if (!answer || !isSuccess(*answer)) {
    co_return rows;
  }
  // A "success" without a list cannot be read: said like any unreadable answer.
  const std::optional<QJsonArray> data =
      owner.isLive() ? CrudUpdate::rowsOrTell(endpoint, *answer) : std::nullopt;
  if (!data) {
    co_return rows;
  }
  for (const QJsonValue& row : *data) {
    if (row.isObject()) {
      rows.append(row.toObject());
    }
  }
  co_return rows;
}

QString galleryText(const QJsonObject& row, const char* key) {
  const QJsonValue value = row.value(QLatin1String(key));
  return value.isUndefined() || value.isNull() ? QString() : textOf(value);
}
