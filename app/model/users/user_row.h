#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "control/json_view.h"

// A user row of the backend (the profile and the colleague list), kept as the
// map received with every other member untouched, but without the members
// that hold a secret (users_password, users_otp, users_token): they are
// dropped here, so no model, argument, record or screen ever holds them.
QVariantMap userRowFromJson(const JsonObjectView& row);
// Each object of `rows` through userRowFromJson; other values are skipped.
QList<QVariantMap> userRowsFromJson(const JsonListView& rows);

// A member as the screens show it: its text, "No info" when it is missing,
// null or empty.
QString userInfoText(const QVariantMap& row, const QString& key);
QString userInfoText(const QVariant& value);
// The same for a member already read: "No info" when absent or blank.
QString userInfoText(const std::optional<QString>& value);

// The photo of a row: the backend's /API/upload/image/ followed by
// users_image, which is sent as one path segment.
QString userPhotoUrl(const QVariantMap& row);
// The same of a users_image already read.
QString userPhotoUrlOf(const QVariant& image);
