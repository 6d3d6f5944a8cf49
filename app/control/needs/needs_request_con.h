#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QSet>
#include <QString>
#include <memory>

#include "control/decoded_list.h"
#include "control/status_request.h"
#include "model/class/needs_model.h"
#include "state/controller.h"

class MyService;

// The needs requests ("/NeedsRequsetView"): a representative (position
// exactly "Medical Rep.") follows the requests made and reminds their
// addressees; everybody else marks the requests addressed to them done.
// Registered by its screen and removed with its route; UI thread only.
class NeedsRequestCon : public Controller {
  Q_OBJECT

 public:
  NeedsRequestCon();

  // Starts the first load.
  void onInit() override;

  // Reads the identifier, position and name, then loads the requests that fit
  // the position; a failure kind, or an answer that cannot be read (fail),
  // becomes the status.
  QCoro::Task<> getData();
  // Marks the request done: on "success" thanks and reloads, otherwise says
  // "There are some error, please try again".
  QCoro::Task<> needsDone(QString notificationId);
  // Reminds the addressee of `request`; nothing without one. "Success" only
  // when the backend took the reminder.
  QCoro::Task<> remind(NeedsModel request);

  // Whether the user at the last load is a representative.
  bool isRepresentative() const { return userPosition == QLatin1String("Medical Rep."); }

  // What a card's button does for `request`: the reminder for a
  // representative, "Done" for anybody else, under the request's busy mark.
  QCoro::Task<> press(NeedsModel request);
  // Whether the button of `request` runs now, wherever its card has gone.
  bool isBusy(const NeedsModel& request) const { return busy_.contains(markOf(request)); }
  // The mark's key: the request's identifier, or without one its topic, time
  // and content.
  static QString markOf(const NeedsModel& request);

  std::shared_ptr<MyService> service;
  QString userId;  // "user" + the preference id
  QString userName;
  QString userPosition;
  StatusRequest status = StatusRequest::loading;
  QList<NeedsModel> requests;

 private:
  LatestLoad loads_;
  // The requests whose button runs, kept here because the list hands a card
  // to another request as it scrolls.
  QSet<QString> busy_;
};
