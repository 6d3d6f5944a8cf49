#pragma once

#include <qcoro/qcorotask.h>

#include <QFont>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "control/crud_update.h"
#include "state/controller.h"

// The list loads of the screens that show a status view. Two things the bare
// client leaves to its callers:
// - an answer that cannot be read (a row its record rejects, no list in
//   `data`, a body that is no JSON or too large) ends the load in `fail`, so
//   the status view shows the no-data picture;
// - a screen that loads again before an answer came shows only the latest
//   load: LatestLoad tells the earlier answers to be dropped.
// A load's rows are read only while its controller is live: once its screen has
// gone the reading stops and the load ends quietly (ReadingGivenUp).

// Numbers the loads of one screen. begin() at the start of a load; the load
// applies its answer only while isLatest() holds for its number. A plain
// value kept by the controller; UI thread only.
class LatestLoad {
 public:
  int begin() { return ++latest_; }
  bool isLatest(int load) const { return load == latest_; }

 private:
  int latest_ = 0;
};

// The end of one load of loadLatestList or loadLatestBuilt: unless a later load
// of `loads` began meanwhile, a failure kind becomes `status`, or the value goes
// to `apply` and `status` becomes success, and the screen redraws.
template <class Value>
void finishLatestLoad(Controller& controller,
                      const LatestLoad& loads,
                      int load,
                      StatusRequest& status,
                      RequestResult<Value> answer,
                      const std::function<void(Value)>& apply) {
  if (!loads.isLatest(load)) {
    return;
  }
  if (answer.isFailure()) {
    status = answer.failure();
  } else {
    apply(std::move(answer).value());
    status = StatusRequest::success;
  }
  controller.update();
}

// One load of a screen's list: `status` becomes loading and the screen redraws;
// the list is fetched (an unreadable answer as `fail`) and the load ends as
// finishLatestLoad says. The caller keeps `controller` (which owns `loads` and
// `status`) alive until it ends.
template <class T>
QCoro::Task<> loadLatestList(Controller& controller,
                             LatestLoad& loads,
                             StatusRequest& status,
                             QString endpoint,
                             FormFields fields,
                             FromJson<T> fromJson,
                             std::function<void(QList<T>)> apply) {
  const int load = loads.begin();
  status = StatusRequest::loading;
  controller.update();
  RequestResult<QList<T>> answer =
      co_await CrudUpdate(controller)
          .newfetchDataWithModelAndList<T>(std::move(endpoint), std::move(fields),
                                           std::move(fromJson), std::nullopt, StatusRequest::fail);
  finishLatestLoad(controller, loads, load, status, std::move(answer), apply);
}

// loadLatestList for a long list: the answer is decoded, read into records and
// made into what the screen shows by `build` off the UI thread (see
// CrudUpdate::newfetchBuiltOffUiThread for what `fromJson` and `build` may
// touch); `apply` takes the result on the UI thread.
template <class T, class Built>
QCoro::Task<> loadLatestBuilt(Controller& controller,
                              LatestLoad& loads,
                              StatusRequest& status,
                              QString endpoint,
                              FormFields fields,
                              FromJson<T> fromJson,
                              std::function<Built(QList<T>)> build,
                              std::function<void(Built)> apply) {
  const int load = loads.begin();
  status = StatusRequest::loading;
  controller.update();
  RequestResult<Built> answer = co_await CrudUpdate(controller)
                                    .newfetchBuiltOffUiThread<T, Built>(
                                        std::move(endpoint), std::move(fields), std::move(fromJson),
                                        std::move(build), std::nullopt, StatusRequest::fail);
  finishLatestLoad(controller, loads, load, status, std::move(answer), apply);
}

// A `build` for loadLatestBuilt or the clients' builds that ends in a data
// grid's table: `make` makes the table of the records and its texts are
// measured in the application's font, as the grid draws them, so that the
// grid has no cell left to measure on the UI thread. Made on the UI thread;
// the build runs on any thread, and so does `make` (give it copies).
template <class T, class Table>
std::function<std::shared_ptr<const Table>(QList<T>)> measuredTable(
    std::function<std::shared_ptr<Table>(QList<T>)> make) {
  return [make = std::move(make), font = QGuiApplication::font()](QList<T> records) {
    std::shared_ptr<Table> table = make(std::move(records));
    table->measureTexts(font);
    return std::shared_ptr<const Table>(std::move(table));
  };
}

// loadLatestBuilt for a data grid's table: the records become a table by
// `make` (of plain copies), measured as measuredTable says, off the UI thread;
// `apply` takes it on the UI thread.
template <class T, class Table>
QCoro::Task<> loadLatestTable(Controller& controller,
                              LatestLoad& loads,
                              StatusRequest& status,
                              QString endpoint,
                              FormFields fields,
                              FromJson<T> fromJson,
                              std::function<std::shared_ptr<Table>(QList<T>)> make,
                              std::function<void(std::shared_ptr<const Table>)> apply) {
  return loadLatestBuilt<T, std::shared_ptr<const Table>>(
      controller, loads, status, std::move(endpoint), std::move(fields), std::move(fromJson),
      measuredTable<T, Table>(std::move(make)), std::move(apply));
}

// The start of a screen that shows one group of its rows at a time (a date,
// a quartile): `fetchGroup` finds the group to show (nothing: the load ends in
// `fail`), then `loadGroup` takes it and loads its rows; unless a later load
// of `loads` began meanwhile, which then decides alone, or the screen has gone
// meanwhile, when its rows are not asked for. The caller keeps `controller`
// alive until it ends.
inline QCoro::Task<> loadLatestGroup(Controller& controller,
                                     LatestLoad& loads,
                                     StatusRequest& status,
                                     QCoro::Task<std::optional<QString>> fetchGroup,
                                     std::function<QCoro::Task<>(QString)> loadGroup) {
  const int load = loads.begin();
  const std::optional<QString> group = co_await std::move(fetchGroup);
  if (!loads.isLatest(load) || !controller.isLive()) {
    co_return;
  }
  if (!group) {
    status = StatusRequest::fail;
    controller.update();
    co_return;
  }
  co_await loadGroup(*group);
}
