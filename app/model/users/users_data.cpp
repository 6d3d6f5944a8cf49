#include "users_data.h"

#include "control/crud.h"
#include "control/my_service.h"

UsersData::UsersData(std::shared_ptr<Crud> crud, std::shared_ptr<MyService> service)
    : crud_(std::move(crud)), service_(std::move(service)) {}

QCoro::Task<RequestResult<QJsonObject>> UsersData::getData() {
  const Preferences& prefs = service_->prefs();
  return crud_->postData(QStringLiteral("/API/users/users.php"),
                         {{QStringLiteral("co"), prefs.get(QStringLiteral("company"))},
                          {QStringLiteral("id"), prefs.textOf(QStringLiteral("id"))}},
                         QStringLiteral("users"));
}
