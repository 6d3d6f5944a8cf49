#include "control/drug_store/drug_store_caches.h"

#include <QJsonArray>
#include <QJsonObject>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control/cache/cache_box.h"
#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/db/json_value.h"
#include "model/function/snack_exception.h"
#include "state/async.h"
#include "state/session.h"
#include "vesko/vesko.h"

namespace {

const QString kCacheDatabase = QStringLiteral("drug_store");

// One cache: where it is kept, where it comes from, how a row reads.
struct CacheKind {
  const char* box;
  const char* key;
  const char* endpoint;
  // Stored key, then the answer row's key.
  std::vector<std::pair<const char*, const char*>> members;
  const char* failure;
};

const CacheKind& drugStoreCache() {
  static const CacheKind kind{
      "drugStoreName",
      "drugStoreList",
      "/API/drug_store/get_drugstore_name.php",
      {{"id", "drugstore_id"}, {"name", "drugstore_name"}, {"zone", "drugstore_zone"}},
      "There are unknown issues"};
  return kind;
}

const CacheKind& pharmacyCache() {
  static const CacheKind kind{"pharmacyName",
                              "pharmacyName",
                              "/API/drug_store/pharmacy_data.php",
                              {{"id", "pharmacy_id"},
                               {"name", "pharmacy_name"},
                               {"zone", "pharmacy_zone"},
                               {"region", "pharmacy_region"}},
                              "There are no pharmacies in your zone"};
  return kind;
}

std::shared_ptr<vesko::BoxImpl<vesko::Value>> cacheBox(const CacheKind& kind) {
  return openCacheBox<vesko::Value>(kind.box);
}

bool isStillWanted(const StillWanted& isLive) {
  return !isLive || isLive();
}

// Every member as the text of the answer's value; an absent or null one is
// "null". Nothing when a row is no object.
std::optional<vesko::List> cacheRows(const CacheKind& kind, const QJsonArray& rows) {
  vesko::List list;
  list.reserve(rows.size());
  for (const QJsonValue& value : rows) {
    if (!value.isObject()) {
      return std::nullopt;
    }
    const QJsonObject row = value.toObject();
    vesko::Map map;
    for (const auto& [stored, sent] : kind.members) {
      map.set(vesko::Value(std::string(stored)),
              vesko::Value(textOf(row.value(QLatin1String(sent))).toStdString()));
    }
    list.emplace_back(std::move(map));
  }
  return list;
}

QCoro::Task<> fillCache(const CacheKind& kind, FormFields fields, StillWanted isLive) {
  auto box = cacheBox(kind);
  const auto answer = co_await CrudUpdate().postData(QString::fromLatin1(kind.endpoint),
                                                     std::move(fields), kCacheDatabase);
  // No answer: the client has shown why.
  if (!answer || !isStillWanted(isLive)) {
    co_return;
  }
  if (answer->isObject() && !isSuccess(*answer)) {
    snackException(QString::fromLatin1(kind.failure));
    co_return;
  }
  const QJsonValue data = (*answer)[QLatin1String("data")];
  std::optional<vesko::List> list;
  if (answer->isObject() && data.isArray()) {
    list = cacheRows(kind, data.toArray());
  }
  if (!list) {
    // An answer of another shape cannot be read: the stored list stays.
    CrudUpdate::showFailure(StatusRequest::unknownError);
    co_return;
  }
  box->clear();
  box->put(std::string(kind.key), vesko::Value(std::move(*list)));
}

QCoro::Task<> fillPharmacyCache(StillWanted isLive) {
  // No zone is asked for as an empty one, never as the word "null".
  const QString zone = myService().prefs().textOrEmpty(QStringLiteral("zone"));
  // Named: a braced temporary inside the co_await trips g++ 12.
  FormFields fields{{QStringLiteral("zone"), zone}};
  co_await fillCache(pharmacyCache(), std::move(fields), std::move(isLive));
}

QList<QVariantMap> matchingEntries(const CacheKind& kind, const QString& query) {
  auto box = cacheBox(kind);
  const vesko::Value stored = box->get(std::string(kind.key));
  QList<QVariantMap> found;
  const vesko::List* list = stored.getIf<vesko::List>();
  if (!list) {
    return found;
  }
  for (const vesko::Value& entry : *list) {
    QVariantMap map = jsonFromStored(entry).toObject().toVariantMap();
    if (textOf(map.value(QStringLiteral("name"))).contains(query, Qt::CaseSensitive)) {
      found.append(std::move(map));
    }
  }
  return found;
}

QCoro::Task<QList<QVariantMap>> readCache(const CacheKind& kind,
                                          std::function<QCoro::Task<>(StillWanted)> filler,
                                          QString query,
                                          StillWanted isLive) {
  if (!cacheBox(kind)->containsKey(std::string(kind.key))) {
    try {
      co_await filler(isLive);
    } catch (...) {
      // A failed fill leaves what is stored, here nothing: the field shows
      // its empty view with the reload button.
      if (isSessionEnded(std::current_exception())) {
        throw;
      }
      printUncaught(std::current_exception());
    }
  }
  co_return matchingEntries(kind, query);
}

}  // namespace

QCoro::Task<> fetchDrugStoreAndStoreInVesko(StillWanted isLive) {
  return fillCache(drugStoreCache(), {}, std::move(isLive));
}

QCoro::Task<> fetchPharmacyAndStoreInVesko(StillWanted isLive) {
  return fillPharmacyCache(std::move(isLive));
}

QCoro::Task<QList<QVariantMap>> readDrugStores(QString query, StillWanted isLive) {
  return readCache(drugStoreCache(), &fetchDrugStoreAndStoreInVesko, std::move(query),
                   std::move(isLive));
}

QCoro::Task<QList<QVariantMap>> readPharmacies(QString query, StillWanted isLive) {
  return readCache(pharmacyCache(), &fetchPharmacyAndStoreInVesko, std::move(query),
                   std::move(isLive));
}
