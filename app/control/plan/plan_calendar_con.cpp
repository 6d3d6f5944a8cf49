#include "control/plan/plan_calendar_con.h"

#include <QJsonObject>
#include <iostream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "control/crud_update.h"
#include "model/db/json_value.h"
#include "model/function/snack_exception.h"
#include "model/plan/plan_record.h"
#include "state/async.h"
#include "state/session.h"
#include "vesko/vesko.h"

PlanCalendarCon::PlanCalendarCon(QString boxName) : boxName_(std::move(boxName)) {}

void PlanCalendarCon::prepareBox(PlanBox&) {}

void PlanCalendarCon::takeBox() {
  auto& engine = vesko::Vesko();
  const std::string name = boxName_.toStdString();
  box =
      engine.isBoxOpen(name) ? engine.box<vesko::Value>(name) : engine.openBox<vesko::Value>(name);
}

void PlanCalendarCon::showBoxValues() {
  plans.clear();
  if (box) {
    plans.reserve(static_cast<qsizetype>(box->length()));
    for (const vesko::Value& value : box->values()) {
      plans.append(value);
    }
  }
  ++revision_;
}

void PlanCalendarCon::showEmpty() {
  plans.clear();
  ++revision_;
  snackException(QStringLiteral("No plans found yet."), QStringLiteral("No Data"));
}

void PlanCalendarCon::mergeRows(QList<vesko::Value> rows) {
  // The key of the first record of each identifier, in key order; a record
  // that is no map cannot be compared and fails the synchronisation.
  std::unordered_map<std::string, vesko::Key> first;
  {
    auto key = box->keys().begin();
    for (const vesko::Value& value : box->values()) {
      if (!value.is<vesko::Map>()) {
        throw std::runtime_error("a stored plan is not a map");
      }
      first.try_emplace(plan_record::identityKey(plan_record::member(value, "plan_id")), *key);
      ++key;
    }
  }
  // Written in two batches: a frame written one by one holds the UI thread for thousands of
  // rows. A later row of the same identifier replaces an earlier one, as if each were written.
  std::vector<std::pair<vesko::Key, vesko::Value>> changed;
  std::unordered_map<std::string, std::size_t> changedAt;
  std::vector<vesko::Value> added;
  std::unordered_map<std::string, std::size_t> addedAt;
  for (vesko::Value& stored : rows) {
    const std::string id = plan_record::identityKey(plan_record::member(stored, "plan_id"));
    if (const auto found = first.find(id); found != first.end()) {
      const auto pending = changedAt.find(id);
      const vesko::Value current =
          pending != changedAt.end() ? changed[pending->second].second : box->get(found->second);
      if (plan_record::sameValue(current, stored)) {
        continue;
      }
      if (pending != changedAt.end()) {
        changed[pending->second].second = std::move(stored);
      } else {
        changedAt.emplace(id, changed.size());
        changed.emplace_back(found->second, std::move(stored));
      }
    } else if (const auto pending = addedAt.find(id); pending != addedAt.end()) {
      added[pending->second] = std::move(stored);
    } else {
      addedAt.emplace(id, added.size());
      added.push_back(std::move(stored));
    }
  }
  if (!changed.empty()) {
    box->putAll(std::move(changed));
  }
  if (!added.empty()) {
    box->addAll(std::move(added));
  }
}

QCoro::Task<> PlanCalendarCon::synchronise(QString endpoint, FormFields fields) {
  auto self = shared_from_this();
  isLoading = true;
  update();
  bool failed = false;
  try {
    try {
      takeBox();
    } catch (const std::exception& error) {
      // The calendar stays empty; the reason is the store's.
      std::cout << "The box " << boxName_.toStdString() << " cannot be opened: " << error.what()
                << std::endl;
      box.reset();
      throw;
    }
    prepareBox(*box);
    // Each row in its stored form, made with the answer's reading, off the UI thread.
    QList<vesko::Value> rows = co_await CrudUpdate().fetchDataWithModelAndList<vesko::Value>(
        endpoint, fields, [](const QJsonObject& row) { return storedFromJson(row); });
    if (isLive()) {
      mergeRows(std::move(rows));
      showBoxValues();
      if (plans.isEmpty()) {
        showEmpty();
      }
    }
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      isLoading = false;
      update();
      throw;
    }
    failed = true;
  }
  if (failed && isLive()) {
    if (!box || box->isEmpty()) {
      showEmpty();
    } else {
      showBoxValues();
    }
  }
  isLoading = false;
  update();
}
