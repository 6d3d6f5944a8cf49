#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <functional>

// "Pick Color" over the root navigator: a colour picker (the non-native
// colour dialog with its own buttons hidden) preset to `initial`, then
// "Cancel" and "Save". Every colour picked is handed to `onPicked` at once.
// Yields true for "Save", false for "Cancel", a tap outside or back.
QCoro::Task<bool> pickNoteColor(QColor initial, std::function<void(const QColor&)> onPicked);
