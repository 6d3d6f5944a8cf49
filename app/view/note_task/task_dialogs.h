#pragma once

#include <QDateTime>
#include <QString>

// A task's details on the root navigator, returning at once: its name as the
// title, "Notes: " with its notes and "Start Time: " with its start as
// "yyyy-MM-dd HH:mm:ss", and one button "Close" that closes it.
void showTaskDetails(const QString& name, const QString& notes, const QDateTime& start);
