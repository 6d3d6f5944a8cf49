/*
 * Requests the user's own profile by the stored id and turns the JSON answer into user records
 * while it is being read.
 */
#include "profile_data.h"

#include "control/crud.h"
#include "control/crud_rows.h"
#include "control/my_service.h"
#include "model/users/user_record.h"

ProfileData::ProfileData(std::shared_ptr<Crud> crud, std::shared_ptr<MyService> service)
    : crud_(std::move(crud)), service_(std::move(service)) {}

QCoro::Task<RequestResult<ProfileData::Answer>> ProfileData::getData() {
  return crud_->postDataRead<Answer>(
      QStringLiteral("/API/users/profile.php"),
      {{QStringLiteral("id"), service_->prefs().get(QStringLiteral("id"))}},
      [](const JsonView& answer) {
        // Captures nothing, as it runs off the UI thread. An answer without success leaves the
        // rows empty but is still returned as an answer.
        Answer read;
        read.success = isSuccess(answer);
        if (read.success) {
          read.rows = userRecordsFromJson(answer[QLatin1String("data")].toArray());
        }
        return read;
      },
      QStringLiteral("users"));
}
