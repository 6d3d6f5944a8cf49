#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

// Names a status over the screen near `at` (global) for a moment, as a small
// label in the status's colours. UI thread only.
void showDecisionTip(const QString& text, QColor background, QColor ink, QPoint at);
