#pragma once

#include <QString>
#include <functional>

// "Already Supported": `text`, under it the box "Additional support" (not
// ticked at first), and "Cancel" (closes it) and "Retry" (closes it, then
// runs `onRetry` with whether the box is ticked). Shown on the root
// navigator; returns at once.
void showAlreadySupportedDialog(const QString& text,
                                std::function<void(bool additionalSupport)> onRetry);
