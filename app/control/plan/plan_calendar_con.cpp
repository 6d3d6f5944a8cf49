#include "control/plan/plan_calendar_con.h"

#include <QJsonObject>
#include <algorithm>
#include <iostream>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "control/crud_update.h"
#include "model/db/json_value.h"
#include "model/function/snack_exception.h"
#include "model/plan/plan_record.h"
#include "state/async.h"
#include "state/off_ui_thread.h"
#include "state/session.h"
#include "vesko/vesko.h"

PlanCalendarCon::PlanCalendarCon(QString boxName) : boxName_(std::move(boxName)) {}

PlanCalendarCon::~PlanCalendarCon() {
  releaseOffUiThread(std::move(plans));
}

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
    for (const vesko::Value& value : box->keystore().getValues()) {
      plans.append(value);
    }
  }
  ++revision_;
}

QCoro::Task<> PlanCalendarCon::showBoxValuesInSlices() {
  // A copy of thousands of records held the UI thread: it is made between its events, and
  // nothing is shown from a box that changed meanwhile.
  UiSlices slices;
  const std::size_t length = box->length();
  QList<vesko::Value> values;
  values.reserve(static_cast<qsizetype>(length));
  for (std::size_t at = 0; at < length; ++at) {
    values.append(box->keystore().getAt(at).value);
    if (slices.over() && at + 1 < length) {
      co_await slices.nextTurn();
      if (!isLive() || !box || box->length() != length) {
        co_return;
      }
    }
  }
  plans = std::move(values);
  ++revision_;
}

void PlanCalendarCon::showEmpty() {
  plans.clear();
  ++revision_;
  snackException(QStringLiteral("No plans found yet."), QStringLiteral("No Data"));
}

PlanCalendarCon::Merge PlanCalendarCon::mergeOf(QList<vesko::Value> rows) const {
  // The key of the first record of each identifier, in key order; a record
  // that is no map cannot be compared and fails the synchronisation.
  std::unordered_map<std::string, vesko::Key> first;
  for (const vesko::Frame& frame : box->keystore().frames()) {
    if (!frame.value.is<vesko::Map>()) {
      throw std::runtime_error("a stored plan is not a map");
    }
    first.try_emplace(plan_record::identityKey(plan_record::member(frame.value, "plan_id")),
                      frame.key);
  }
  // A later row of the same identifier replaces an earlier one, as if each were written.
  Merge merge;
  std::unordered_map<std::string, std::size_t> changedAt;
  std::unordered_map<std::string, std::size_t> addedAt;
  for (vesko::Value& stored : rows) {
    const std::string id = plan_record::identityKey(plan_record::member(stored, "plan_id"));
    if (const auto found = first.find(id); found != first.end()) {
      const auto pending = changedAt.find(id);
      const vesko::Value& current = pending != changedAt.end()
                                        ? merge.changed[pending->second].second
                                        : box->keystore().get(found->second)->value;
      if (plan_record::sameValue(current, stored)) {
        continue;
      }
      if (pending != changedAt.end()) {
        merge.changed[pending->second].second = std::move(stored);
      } else {
        changedAt.emplace(id, merge.changed.size());
        merge.changed.emplace_back(found->second, std::move(stored));
      }
    } else if (const auto pending = addedAt.find(id); pending != addedAt.end()) {
      merge.added[pending->second] = std::move(stored);
    } else {
      addedAt.emplace(id, merge.added.size());
      merge.added.push_back(std::move(stored));
    }
  }
  return merge;
}

QCoro::Task<bool> PlanCalendarCon::writeMerge(Merge merge) {
  // Written in batches between the UI thread's events: thousands of frames at once held it.
  // A batch is whole in the box when the next begins; once the screen or the session has gone
  // the rest is not written, and the next synchronisation adds it.
  UiSlices slices;
  const auto batchOf = [](auto& entries, std::size_t at) {
    const auto first = entries.begin() + static_cast<std::ptrdiff_t>(at);
    const auto last =
        first + static_cast<std::ptrdiff_t>(std::min(kWriteBatch, entries.size() - at));
    return std::remove_reference_t<decltype(entries)>(std::make_move_iterator(first),
                                                      std::make_move_iterator(last));
  };
  const std::size_t total = merge.changed.size() + merge.added.size();
  for (std::size_t at = 0; at < total;) {
    if (at < merge.changed.size()) {
      auto batch = batchOf(merge.changed, at);
      at += batch.size();
      box->putAll(std::move(batch));
    } else {
      auto batch = batchOf(merge.added, at - merge.changed.size());
      at += batch.size();
      box->addAll(std::move(batch));
    }
    if (slices.over() && at < total) {
      co_await slices.nextTurn();
      if (!isLive()) {
        co_return false;
      }
    }
  }
  co_return true;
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
        endpoint, fields, [](const JsonObjectView& row) { return storedFromJson(row); });
    if (isLive()) {
      // Made apart from their waits: g++ 12 destroys the temporaries of a co_await
      // expression twice.
      auto writing = writeMerge(mergeOf(std::move(rows)));
      const bool written = co_await std::move(writing);
      if (written && isLive()) {
        auto showing = showBoxValuesInSlices();
        co_await std::move(showing);
      }
      if (isLive() && plans.isEmpty()) {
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
