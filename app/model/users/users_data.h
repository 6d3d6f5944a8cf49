#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "control/json_view.h"
#include "control/request_result.h"

class Crud;
class MyService;

// The colleague rows of an answer as the directory shows and searches them: each row as
// userRowFromJson reads it, in the order received, and each name in lower case (empty for a row
// without one). A plain value type.
struct ColleagueRows {
  QList<QVariantMap> rows;
  QStringList lowerNames;
};

// The rows of a "success" answer, read and converted on the calling thread (off the UI thread).
ColleagueRows colleagueRowsOf(const JsonView& answer);

// The request of the colleague directory. Holds the shared Crud client and
// MyService; no other state. UI thread only.
class UsersData {
 public:
  UsersData(std::shared_ptr<Crud> crud, std::shared_ptr<MyService> service);

  // Posts dbName "users", `co` = the preference company and `id` = the
  // preference id as text to /API/users/users.php. The rows of a "success"
  // answer, read off the UI thread (the answer is freed there too); `fail` for
  // another status or an answer that is no JSON object, else the kind of a
  // transport failure. Shows nothing.
  QCoro::Task<RequestResult<ColleagueRows>> getData();

 private:
  std::shared_ptr<Crud> crud_;
  std::shared_ptr<MyService> service_;
};
