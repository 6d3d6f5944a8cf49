#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>
#include <QVariantMap>

// An answer with `status`; on "success" with `rows` as its data.
QJsonObject answer(const char* status, const QJsonArray& rows = {});

// Whether the text is a whole number (an identifier).
bool isId(const QString& text);

// Stored texts as the backend writes them: "yyyy-MM-dd" and "yyyy-MM-dd
// HH:mm:ss" (null when the stored text is no date).
QJsonValue dayText(const QVariant& stored);
QJsonValue timeText(const QVariant& stored);

// A stored report as the report endpoints answer it: every column but the
// company's, the dates in the backend's forms.
QJsonObject reportAnswerRow(const QVariantMap& row);
