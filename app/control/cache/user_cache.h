#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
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
