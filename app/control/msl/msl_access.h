#pragma once

#include <QString>
#include <optional>

// The access rules of the MSL screens. They gate adding, changing and
// deleting only, never reading, and live in the client alone: the requests
// carry no author for the backend to check. UI thread only.

// The MSL rule on a position: exactly "MSL" or "MSL Junior" (case and blanks
// count); an absent position fails.
bool isMslPosition(const std::optional<QString>& position);
// The MSL rule on the signed-in user's `position` preference, read now: call it
// when the button or card it gates is built.
bool mslVisibility();

// The assessment-editor rule: exactly "MSL" ("MSL Junior" is not one).
bool isAssessmentEditor(const std::optional<QString>& position);

// The own-row rule: a row's author identifier, as decimal text, is the
// signed-in user's `id` preference (read when the screen's controller
// started). Texts are compared: 7 matches "7" and nothing else.
bool isOwnRow(const QString& authorId, const QString& userID);

// The signed-in user's preference `key`, absent when it is not stored.
std::optional<QString> storedPreference(const QString& key);
