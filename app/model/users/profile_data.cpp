#include "profile_data.h"

#include "control/crud.h"
#include "control/my_service.h"

ProfileData::ProfileData(std::shared_ptr<Crud> crud, std::shared_ptr<MyService> service)
    : crud_(std::move(crud)), service_(std::move(service)) {}

QCoro::Task<RequestResult<QJsonObject>> ProfileData::getData() {
  return crud_->postData(QStringLiteral("/API/users/profile.php"),
                         {{QStringLiteral("id"), service_->prefs().get(QStringLiteral("id"))}},
                         QStringLiteral("users"));
}
