#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

// The pieces of the MSL forms' representative choices and cache reloads.
// Every widget is owned by its Qt parent (the list or the caller).

// A representative in the list: the name in bold, the zone under it; the
// current one, when `markCurrent`, on a light grey ground.
QWidget* mslUserEntry(const QVariant& entry, bool current, bool markCurrent);

// The list's view when no representative matches: "User Not Found" after a
// reload, otherwise "User not found" above "Reload user lsit", which runs
// `reload`.
QWidget* mslNoUserFound(bool reloaded, std::function<void()> reload);

// A waiting indicator above `text` (a label named `name`), in place of a
// choice whose cache is downloaded again. The label's style follows the theme
// when its screen calls mslRestyleWaiting.
QWidget* mslWaitingBlock(const QString& text, const char* name, QWidget* parent);
void mslRestyleWaiting(QWidget* screen, const char* name);
