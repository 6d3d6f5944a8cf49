#pragma once

#include <functional>

#include "route.h"

class QWidget;

// Animates a page of the navigator in or out. `done` runs once at the end,
// also when the page is destroyed before (then it is not called).
void animatePageIn(QWidget* page,
                   Transition transition,
                   int durationMs,
                   std::function<void()> done);
void animatePageOut(QWidget* page,
                    Transition transition,
                    int durationMs,
                    std::function<void()> done);
