#pragma once

#include <qcoro/qcorotask.h>

class Controller;

// A refill of a shared cache that a form asked for: `loading` holds while it
// runs and `reloaded` is set once it has ended, the form redrawing at both
// ends; its failure has been shown by the refill, and the form offers what
// the cache still holds. The caller keeps `form` (which owns both flags)
// alive until it ends. UI thread only.
QCoro::Task<> refillOnForm(Controller& form, bool& loading, bool& reloaded, QCoro::Task<> refill);
