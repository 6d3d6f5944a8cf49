#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

// The lists that several features read from the record store instead of the
// backend. Each fill clears its box, then writes the new contents; a failed
// request leaves the box as it was. UI thread only.

// Refills the box "item" (opened at start-up) with the products' names.
// Throws after a transport failure, once the client's snackbar is shown. When
// `mayStore` is given and says no once the answer is in (its screen has gone),
// nothing is stored or shown.
QCoro::Task<> getProductList(std::function<bool()> mayStore = {});

// Refills "userList" of the box "userBox" (opened when needed) with the
// colleagues of the user's company. Another status shows the snackbar
// "There are unknown issues"; a transport failure shows the client's snackbar
// and throws. When `mayStore` is given and says no once the answer is in (its
// screen has gone), nothing is stored or shown.
QCoro::Task<> fetchUserAndStoreInVesko(std::function<bool()> mayStore = {});

// Runs a refill of a shared cache whose failure the refill has shown itself:
// the choice that asked keeps what its cache holds. The end of a session
// still ends the caller.
QCoro::Task<> refillQuietly(QCoro::Task<> refill);
