#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <memory>

#include "control/request_result.h"
#include "model/users/user_record.h"

class Crud;
class MyService;

// The request of the own profile. Holds the shared Crud client and MyService;
// no other state. UI thread only.
class ProfileData {
 public:
  // What the answer says: whether its status is "success", and then the rows of its `data`
  // as userRecordsFromJson makes them (none when `data` is no list).
  struct Answer {
    bool success = false;
    QList<UserRecord> rows;
  };

  ProfileData(std::shared_ptr<Crud> crud, std::shared_ptr<MyService> service);

  // Posts dbName "users" and `id` = the preference id to
  // /API/users/profile.php: the answer whatever its status, read off the UI
  // thread, or the kind of a transport failure (`fail` for an answer that is
  // no JSON object). Shows nothing.
  QCoro::Task<RequestResult<Answer>> getData();

 private:
  std::shared_ptr<Crud> crud_;
  std::shared_ptr<MyService> service_;
};
