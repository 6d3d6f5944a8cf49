#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "control/form_encoder.h"
#include "state/controller.h"
#include "vesko/box.h"
#include "vesko/value.h"

// What the own and the team plan calendars share: a box of plan records that
// the calendar always shows, brought up to date from the backend by one
// synchronisation. Records are never removed by it: a plan the backend stops
// returning stays in the box. Held by std::shared_ptr; UI thread only.
class PlanCalendarCon : public Controller {
  Q_OBJECT

 public:
  using PlanBox = vesko::BoxImpl<vesko::Value>;

  // What the calendar shows: the box's values in key order.
  QList<vesko::Value> plans;
  // True while a synchronisation runs.
  bool isLoading = false;
  // The open box, once the synchronisation has taken it.
  std::shared_ptr<PlanBox> box;

  // Grows whenever `plans` is set, so that a screen rebuilds its calendar
  // only when the plans changed.
  int plansRevision() const { return revision_; }

 protected:
  explicit PlanCalendarCon(QString boxName);
  ~PlanCalendarCon() override;

  // The synchronisation: takes the box, asks the backend for its rows and
  // merges them row by row in the answer's order (a new identifier is added,
  // an equal row changes nothing, a different one replaces the record under
  // its key). Any failure shows what the box holds, or "No plans found yet."
  // when it holds nothing; the loading flag is cleared in every case. After
  // the answer it writes the box and shows messages only while live.
  QCoro::Task<> synchronise(QString endpoint, FormFields fields);

  // Runs with the box open, before the request.
  virtual void prepareBox(PlanBox& box);

  // `plans` from the box, in key order.
  void showBoxValues();

 private:
  // What one synchronisation writes: records replaced under their keys, and new ones.
  struct Merge {
    std::vector<std::pair<vesko::Key, vesko::Value>> changed;
    std::vector<vesko::Value> added;
  };
  // Frames a batch of the synchronisation's writes holds.
  static constexpr std::size_t kWriteBatch = 256;

  void takeBox();
  Merge mergeOf(QList<vesko::Value> rows) const;
  // Writes the merge; false when the screen or the session went before it was all written.
  QCoro::Task<bool> writeMerge(Merge merge);
  // showBoxValues between the UI thread's events; nothing shown when the box changed meanwhile.
  QCoro::Task<> showBoxValuesInSlices();
  void showEmpty();

  QString boxName_;
  int revision_ = 0;
};
