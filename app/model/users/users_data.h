#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <memory>

#include "control/request_result.h"

class Crud;
class MyService;

// The request of the colleague directory. Holds the shared Crud client and
// MyService; no other state. UI thread only.
class UsersData {
 public:
  UsersData(std::shared_ptr<Crud> crud, std::shared_ptr<MyService> service);

  // Posts dbName "users", `co` = the preference company and `id` = the
  // preference id as text to /API/users/users.php: the answer object
  // whatever its status, or the kind of a transport failure. Shows nothing;
  // throws when the answer is no JSON object.
  QCoro::Task<RequestResult<QJsonObject>> getData();

 private:
  std::shared_ptr<Crud> crud_;
  std::shared_ptr<MyService> service_;
};
