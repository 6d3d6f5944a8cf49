#include "user_row.h"

#include "control/text_of.h"
#include "model/function/upload_address.h"

namespace {

bool isSecret(const QString& key) {
  return key == QLatin1String("users_password") || key == QLatin1String("users_otp") ||
         key == QLatin1String("users_token");
}

}  // namespace

QVariantMap userRowFromJson(const JsonObjectView& row) {
  QVariantMap map;
  for (auto it = row.begin(); it != row.end(); ++it) {
    const QString key = it.key();
    if (!isSecret(key)) {
      map.insert(key, it.value().toVariant());
    }
  }
  return map;
}

QList<QVariantMap> userRowsFromJson(const JsonListView& rows) {
  QList<QVariantMap> result;
  result.reserve(rows.size());
  for (const JsonView& row : rows) {
    if (row.isObject()) {
      result.append(userRowFromJson(row.toObject()));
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
