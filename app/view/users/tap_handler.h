#pragma once

#include <functional>

class QWidget;

// Runs `onTap` when a left click is released over `widget`. The handler lives
// as long as the widget.
void onTap(QWidget* widget, std::function<void()> onTap);
