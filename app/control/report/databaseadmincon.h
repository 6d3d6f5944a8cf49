#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <memory>

#include "control/decoded_list.h"
#include "control/status_request.h"
#include "model/class/user_model.h"
#include "state/controller.h"

class MyService;

// The representatives of a zone, for the report database and the analysis
// by name. Without route arguments the zone is the preference `zone` (the
// user's zones as one comma-separated text, sent unchanged) and the title
// "Data Analysis"; with {zone} both are that zone. Registered by its screen
// and removed with its route; only the latest load is shown. UI thread only.
class DatabaseAdminCon : public Controller {
  Q_OBJECT

 public:
  DatabaseAdminCon();

  // Reads the route arguments, then loads.
  void onInit() override;
  QCoro::Task<> getData();

  std::shared_ptr<MyService> service;
  StatusRequest statusRequest = StatusRequest::loading;
  QList<UserModel> users;
  QString zone;
  QString title;

 private:
  QCoro::Task<> start();

  LatestLoad loads_;
};
