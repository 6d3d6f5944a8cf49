/*
 * Reads user rows into maps without their secret members, and turns single members into the text
 * and photo address that the screens show.
 */
#include "user_row.h"

#include "control/text_of.h"
#include "model/function/upload_address.h"

QVariantMap userRowFromJson(const JsonObjectView& row) {
  QVariantMap map = row.toVariantMap();
  for (const char* secret : {"users_password", "users_otp", "users_token"}) {
    // Removing a key that the row doesn't have does nothing, so partial rows pass too.
    map.remove(QLatin1String(secret));
  }
  return map;
}

QList<QVariantMap> userRowsFromJson(const JsonListView& rows) {
  QList<QVariantMap> result;
  // The full size is an upper bound, since values that are no objects are skipped.
  result.reserve(rows.size());
  for (const JsonView& row : rows) {
    if (row.isObject()) {
      result.append(userRowFromJson(row.toObject()));
    }
  }
  return result;
}

QString userInfoText(const QVariantMap& row, const QString& key) {
  return userInfoText(row.value(key));
}

QString userInfoText(const QVariant& value) {
  const QString text = value.isValid() && !value.isNull() ? textOf(value) : QString();
  // Trimming serves only the test: "   " gives "No info", while " Ann " comes back with its
  // spaces.
  return text.trimmed().isEmpty() ? QStringLiteral("No info") : text;
}

QString userInfoText(const std::optional<QString>& value) {
  // The backend sends an empty text for a member nobody filled in.
  return !value || value->trimmed().isEmpty() ? QStringLiteral("No info") : *value;
}

QString userPhotoUrl(const QVariantMap& row) {
  return userPhotoUrlOf(row.value(QStringLiteral("users_image")));
}

QString userPhotoUrlOf(const QVariant& image) {
  // A missing or null image gives an empty name, which still goes through uploadAddress().
  const QString name = image.isValid() && !image.isNull() ? textOf(image) : QString();
  return uploadAddress(QStringLiteral("image"), name);
}
