#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

#include "control/crud_read.h"
#include "control/crud_transport.h"
#include "control/form_encoder.h"
#include "control/json_view.h"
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

  // postData, with the answer object (whatever its status) read by `read` off the UI thread,
  // where it is parsed: for a long answer, which then never becomes Qt's values. `read`
  // touches nothing of the UI thread (give it copies); when it throws, the answer is
  // unreadable (`fail`).
  template <class Built>
  QCoro::Task<RequestResult<Built>> postDataRead(const QString& endpoint,
                                                 const FormFields& fields,
                                                 std::function<Built(const JsonView&)> read,
                                                 const std::optional<QString>& dbName = {}) {
    return [](QString endpoint, FormFields fields,
              std::function<Built(const JsonView&)> read) -> QCoro::Task<RequestResult<Built>> {
      const AnswerRead<Built> reading = [read = std::move(read)](const JsonView& answer) {
        return std::optional<Built>(read(answer));
      };
      // Made apart from its wait: g++ 12 destroys the temporaries of a co_await expression
      // twice.
      QCoro::Task<ReadAnswer<Built>> posting =
          postAndRead<Built>(std::move(endpoint), std::move(fields), reading);
      ReadAnswer<Built> answer = co_await std::move(posting);
      if (answer.failure) {
        co_return _onRequestException(*answer.failure);
      }
      co_return std::move(*answer.built);
    }(endpoint, withDbName(dbFor(dbName), fields), std::move(read));
  }

 private:
  // The caller's dbName, else the preference `company`.
  static QString dbFor(const std::optional<QString>& dbName);
  static StatusRequest _onRequestException(const TransportFailure& failure);
};
