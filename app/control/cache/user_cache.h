#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

// The user cache read by the user choices (the assessment, training and
// announcement forms): "userList" of the box "userBox", a list of maps of
// texts {id, name, zone}. UI thread only.

// The cached users in list order, each a map of the texts it holds (an entry
// added without `id`, such as "Alone", has none). When the box holds no list
// yet, the users are downloaded first (fetchUserAndStoreInVesko, storing only
// while `mayStore` allows it); when that fails too, there are none.
QCoro::Task<QList<QVariantMap>> cachedUserList(std::function<bool()> mayStore = {});

// The cached users whose name contains `filter` (letter case counts), in list
// order, each a map as cachedUserList() gives it; nothing is added or dropped
// ("Alone" is listed like the others).
QCoro::Task<QVariantList> cachedUsersNamed(QString filter, std::function<bool()> mayStore = {});

// The representative choices of the field-report form: the cached users whose
// name contains `filter` (letter case counts), as cachedUsersNamed() gives
// them, the list ending in the entry "Alone" (name "Alone", zone "", no `id`). A stored list
// without it gets it appended and is stored back (only while `mayStore` allows it), so that every
// later reader of the cache lists it too until the list is downloaded again. When no list holding
// users can be had, "Alone" is offered alone and nothing is stored: a stored list of "Alone" only
// would keep every later reader from downloading the users.
QCoro::Task<QVariantList> cachedUsersNamedWithAlone(QString filter,
                                                    std::function<bool()> mayStore = {});
