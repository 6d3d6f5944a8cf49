/*
 * Builds and sends the edit of the user's own profile. The field list is made apart from the
 * sending, so an edit that carries a new photo can use the same fields; updateData() posts them as
 * a plain form through the shared Crud client.
 */
#include "profile_edit_data.h"

#include "control/crud.h"
#include "control/my_service.h"

ProfileEditData::ProfileEditData(std::shared_ptr<Crud> crud, std::shared_ptr<MyService> service)
    : crud_(std::move(crud)), service_(std::move(service)) {}

FormFields ProfileEditData::requestFields(const QString& username,
                                          const QString& birth,
                                          const QString& hiring,
                                          const QString& adress,
                                          const QString& phone,
                                          const QString& imagename) const {
  // The keys are the backend's names, so "adress" has to keep this spelling. The id is read from
  // the preferences at each call and is not an argument, so callers can't pass another one.
  return {{QStringLiteral("username"), username},
          {QStringLiteral("birth"), birth},
          {QStringLiteral("hiring"), hiring},
          {QStringLiteral("adress"), adress},
          {QStringLiteral("phone"), phone},
          {QStringLiteral("imagename"), imagename},
          {QStringLiteral("id"), service_->prefs().textOf(QStringLiteral("id"))}};
}

QCoro::Task<RequestResult<QJsonObject>> ProfileEditData::updateData(const QString& username,
                                                                    const QString& birth,
                                                                    const QString& hiring,
                                                                    const QString& adress,
                                                                    const QString& phone,
                                                                    const QString& imagename) {
  return crud_->postData(endpoint(),
                         requestFields(username, birth, hiring, adress, phone, imagename),
                         QStringLiteral("users"));
}
