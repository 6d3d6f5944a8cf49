#pragma once

#include <QJsonObject>
#include <QString>

// For timing screens against long lists: an answer whose "data" is a list of rows, given back
// with `rows` rows, its own ones repeated in order. Each repeated row's members named "id" or
// ending in "_id" are made new (numbers moved past every id of the list, texts marked with the
// copy's number), so that no two rows are taken for one. Answers of the sign-in and of a
// user's own profile, and answers without a list of rows, stay as they are.
QJsonObject repeatedRows(const QString& path, QJsonObject answer, int rows);
