#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <QString>
#include <optional>

#include "control/crud_transport.h"
#include "control/form_encoder.h"
#include "control/request_result.h"

// The request client whose answers come as a two-way result. One instance
// lives in the service container from the start of the routed application to
// the end of the process; it keeps no state between requests. UI thread only.
class Crud {
 public:
  Crud() = default;

  // Posts the form with dbName first (the caller's, else the preference
  // `company` read now, "null" when absent) and gives the answer object
  // whatever its status, or the kind of a transport failure. Shows nothing.
  // An answer that is no JSON object (or too large) is `fail`.
  QCoro::Task<RequestResult<QJsonObject>> postData(const QString& endpoint,
                                                   const FormFields& fields,
                                                   const std::optional<QString>& dbName = {});

 private:
  static StatusRequest _onRequestException(const TransportFailure& failure);
};
