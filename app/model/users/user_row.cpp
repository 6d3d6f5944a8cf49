#include "user_row.h"

#include <optional>
#include <vector>

#include "control/crud_rows.h"
#include "control/text_of.h"
#include "model/function/upload_address.h"
#include "state/in_parts.h"

namespace {

bool isSecret(const QString& key) {
  return key == QLatin1String("users_password") || key == QLatin1String("users_otp") ||
         key == QLatin1String("users_token");
}

}  // namespace

QVariantMap userRowFromJson(const QJsonObject& row) {
  QVariantMap map;
  for (auto it = row.begin(); it != row.end(); ++it) {
    if (!isSecret(it.key())) {
      map.insert(it.key(), it.value().toVariant());
    }
  }
  return map;
}

QList<QVariantMap> userRowsFromJson(const QJsonArray& rows) {
  // A long answer's rows are shared out between a few threads.
  std::vector<std::optional<QVariantMap>> read(static_cast<std::size_t>(rows.size()));
  inParts(read.size(), kRowsPerPart, [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
      const QJsonValue row = rows.at(static_cast<qsizetype>(i));
      if (row.isObject()) {
        read[i] = userRowFromJson(row.toObject());
      }
    }
  });
  QList<QVariantMap> result;
  result.reserve(rows.size());
  for (std::optional<QVariantMap>& row : read) {
    if (row) {
      result.append(std::move(*row));
    }
  }
  return result;
}

QString userInfoText(const QVariantMap& row, const QString& key) {
  const QVariant value = row.value(key);
  const QString text = value.isValid() && !value.isNull() ? textOf(value) : QString();
  return text.trimmed().isEmpty() ? QStringLiteral("No info") : text;
}

QString userInfoText(const std::optional<QString>& value) {
  // The backend sends an empty text for a member nobody filled in.
  return !value || value->trimmed().isEmpty() ? QStringLiteral("No info") : *value;
}

QString userPhotoUrl(const QVariantMap& row) {
  const QVariant image = row.value(QStringLiteral("users_image"));
  const QString name = image.isValid() && !image.isNull() ? textOf(image) : QString();
  return uploadAddress(QStringLiteral("image"), name);
}
