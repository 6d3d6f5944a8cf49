#include "control/gallery/gallery_rows.h"

#include <QJsonArray>

#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/text_of.h"

QCoro::Task<QList<QJsonObject>> galleryRows(QString endpoint, FormFields fields) {
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  QList<QJsonObject> rows;
  if (!answer || !isSuccess(*answer)) {
    co_return rows;
  }
  for (const QJsonValue& row : answer->toObject().value(QStringLiteral("data")).toArray()) {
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
