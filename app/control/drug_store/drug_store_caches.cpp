#include "control/drug_store/drug_store_caches.h"

#include <QJsonArray>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control/cache/cache_box.h"
#include "control/cache/stored_off_ui_thread.h"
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

vesko::Key cacheKey(const CacheKind& kind) {
  return vesko::Key(std::string(kind.key));
}

// One answer row as stored: every member the text of the answer's value, an absent or null one
// "null". Off the UI thread.
vesko::Value cacheEntry(const CacheKind& kind, const JsonObjectView& row) {
  vesko::Map map;
  map.reserve(kind.members.size());
  for (const auto& [stored, sent] : kind.members) {
    map.set(vesko::Value(std::string(stored)),
            vesko::Value(textOf(row.value(QLatin1String(sent))).toStdString()));
  }
  return vesko::Value(std::move(map));
}

QCoro::Task<> fillCache(const CacheKind& kind, FormFields fields, StillWanted isLive) {
  auto box = cacheBox(kind);
  // Named before the await (g++ 12 and the temporaries of an awaited call).
  const QString endpoint = QString::fromLatin1(kind.endpoint);
  const FromJson<vesko::Value> entry = [&kind](const JsonObjectView& row) {
    return cacheEntry(kind, row);
  };
  const std::function<vesko::EncodedFrames(QList<vesko::Value>)> encode =
      [&kind](QList<vesko::Value> rows) { return framesOfList(cacheKey(kind), std::move(rows)); };
  QCoro::Task<RequestResult<vesko::EncodedFrames>> fetching =
      CrudUpdate().newfetchBuiltOffUiThread<vesko::Value, vesko::EncodedFrames>(
          endpoint, fields, entry, encode, kCacheDatabase);
  RequestResult<vesko::EncodedFrames> read = co_await std::move(fetching);
  if (!isStillWanted(isLive)) {
    co_return;
  }
  if (read.isFailure()) {
    // `fail` is a status other than "success"; the rest are the client's own snackbars (an
    // answer of another shape among them: the stored list stays).
    if (read.failure() == StatusRequest::fail) {
      snackException(QString::fromLatin1(kind.failure));
    } else {
      CrudUpdate::showFailure(read.failure());
    }
    co_return;
  }
  replaceStored(*box, std::move(read).value());
}

QCoro::Task<> fillPharmacyCache(StillWanted isLive) {
  // No zone is asked for as an empty one, never as the word "null".
  const QString zone = myService().prefs().textOrEmpty(QStringLiteral("zone"));
  // Named: a braced temporary inside the co_await trips g++ 12.
  FormFields fields{{QStringLiteral("zone"), zone}};
  co_await fillCache(pharmacyCache(), std::move(fields), std::move(isLive));
}

// A stored entry as the choice fields take it: a map of its members. Off the UI thread.
QVariantMap entryMap(const vesko::Value& entry) {
  if (const auto* members = entry.getIf<vesko::Map>()) {
    QVariantMap map;
    bool texts = true;
    for (const auto& [key, value] : *members) {
      const auto* name = key.getIf<std::string>();
      const auto* text = value.getIf<std::string>();
      if (!name || !text) {
        texts = false;
        break;
      }
      map.insert(QString::fromStdString(*name), QString::fromStdString(*text));
    }
    // Texts alone, as the fills store them, read as the JSON way reads them.
    if (texts) {
      return map;
    }
  }
  return variantMapFromStored(entry);
}

// Whether an entry's "name" (as text) contains `query`; a text name is read where it lies.
bool nameContains(const vesko::Value& entry, const QString& query) {
  if (const auto* members = entry.getIf<vesko::Map>()) {
    const vesko::Value* name = members->find(vesko::Value(std::string("name")));
    if (const auto* text = name ? name->getIf<std::string>() : nullptr) {
      return QString::fromStdString(*text).contains(query, Qt::CaseSensitive);
    }
  }
  return textOf(entryMap(entry).value(QStringLiteral("name"))).contains(query, Qt::CaseSensitive);
}

// The stored entries whose name contains `query`, in stored order. Off the UI thread.
QList<QVariantMap> matchingEntries(const vesko::Value& stored, const QString& query) {
  QList<QVariantMap> found;
  const vesko::List* list = stored.getIf<vesko::List>();
  if (!list) {
    return found;
  }
  for (const vesko::Value& entry : *list) {
    if (nameContains(entry, query)) {
      found.append(entryMap(entry));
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
  // Made apart from its wait: g++ 12 destroys the temporaries of a co_await expression twice.
  QCoro::Task<QList<QVariantMap>> reading =
      readStored(cacheBox(kind), cacheKey(kind),
                 [query](const vesko::Value& stored) { return matchingEntries(stored, query); });
  co_return co_await std::move(reading);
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
