#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <QString>
#include <memory>

#include "control/form_encoder.h"
#include "control/request_result.h"

class Crud;
class MyService;

// The request of the profile edit. Holds the shared Crud client and
// MyService; no other state. UI thread only.
class ProfileEditData {
 public:
  ProfileEditData(std::shared_ptr<Crud> crud, std::shared_ptr<MyService> service);

  // The fields of both ways of sending the edit, in the backend's order:
  // username, birth, hiring, adress, phone, imagename (the current photo's
  // name), id (the preference id).
  FormFields requestFields(const QString& username,
                           const QString& birth,
                           const QString& hiring,
                           const QString& adress,
                           const QString& phone,
                           const QString& imagename) const;

  // The edit without a new photo: a form post with dbName "users" to
  // /API/users/profileedit.php. The answer object whatever its status, or
  // the kind of a transport failure; shows nothing.
  QCoro::Task<RequestResult<QJsonObject>> updateData(const QString& username,
                                                     const QString& birth,
                                                     const QString& hiring,
                                                     const QString& adress,
                                                     const QString& phone,
                                                     const QString& imagename);

  static QString endpoint() { return QStringLiteral("/API/users/profileedit.php"); }

 private:
  std::shared_ptr<Crud> crud_;
  std::shared_ptr<MyService> service_;
};
