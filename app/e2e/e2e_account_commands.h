#pragma once

#include <QString>
#include <functional>

// Test-only driver commands of the account screens (see e2e_driver.cpp):
//   open <route>                 opens that route on top, by name
//   type <objectName> <text>     for a field of several boxes (the one-time
//                                code): key presses to the box taking keys
//   read <objectName>            a label: its text; another widget: whether
//                                it shows and whether its line edits are empty
// Returns false when the command is not one of these, so that the driver runs
// its own. Typed texts are never echoed.
bool runAccountCommand(const QString& verb,
                       const QString& rest,
                       const std::function<void(const QString&)>& report);
