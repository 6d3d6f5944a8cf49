#include "control/cache/cache_refill.h"

#include "control/cache/shared_caches.h"
#include "state/controller.h"

QCoro::Task<> refillOnForm(Controller& form, bool& loading, bool& reloaded, QCoro::Task<> refill) {
  loading = true;
  form.update();
  // Other failures than a session's end are swallowed here, so reloaded also becomes true after a
  // failed refill.
  co_await refillQuietly(std::move(refill));
  loading = false;
  reloaded = true;
  form.update();
}
