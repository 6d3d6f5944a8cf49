#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

// The drug stores and the pharmacies of the user's zone, kept in the record
// store for the choice fields: box "drugStoreName" under "drugStoreList", box
// "pharmacyName" under "pharmacyName", each a list of maps of texts in the
// backend's order. Both outlive the screens, the process and sign-out.
//
// A fill replaces the list wholesale (clear, then put); a failed download
// leaves it as it was. `isLive` tells whether whoever asked still wants the
// answer: when it says no once the answer is in, nothing is written or shown.
// UI thread only.

using StillWanted = std::function<bool()>;

// Downloads every drug store. Another status than "success" shows "There are
// unknown issues"; a transport failure only the client's snackbar.
QCoro::Task<> fetchDrugStoreAndStoreInVesko(StillWanted isLive = {});

// Downloads the pharmacies of the preference `zone`, sent as it is stored
// (empty when there is none).
// Another status shows "There are no pharmacies in your zone".
QCoro::Task<> fetchPharmacyAndStoreInVesko(StillWanted isLive = {});

// The cached maps whose "name" contains `query` (case-sensitively, literally;
// an empty query keeps all), in stored order. The first read of a cache that
// has never held a list fills it; afterwards only a fill above does. A cache
// still without a list gives an empty list.
QCoro::Task<QList<QVariantMap>> readDrugStores(QString query, StillWanted isLive = {});
QCoro::Task<QList<QVariantMap>> readPharmacies(QString query, StillWanted isLive = {});
