#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "model/users/profile_data.h"
#include "model/users/user_record.h"
#include "state/controller.h"

class MyService;

// The signed-in user's own profile: the rows the backend holds (normally
// one), the account deletion and the photo shown full-screen. Registered by
// the profile (its route or the home shell's tab) and alive while it is
// shown; the full-screen photo finds it registered. UI thread only.
class ProfileCon : public Controller {
  Q_OBJECT

 public:
  ProfileCon();
  ~ProfileCon() override;

  // Starts loading the profile.
  void onInit() override;

  // Loads the rows; a failure or a status other than "success" leaves them as
  // they were, without a message. The loading flag is cleared in every case.
  QCoro::Task<> getData();
  // The "Delete Account" button: asks first; "Yes" starts deleteAccount.
  void askDeleteAccount(const QString& id);
  // Deactivates the account. On "success" the push topics are unsubscribed,
  // then every preference is cleared and the sign-in opens.
  QCoro::Task<> deleteAccount(QString id);
  // Shows `url` full-screen ("/BlankForImageProfile").
  void openImage(const QString& url);

  // The arguments of "/profiledit" for a row.
  static QVariantMap editArguments(const UserRecord& row);

  ProfileData profileData;
  std::shared_ptr<MyService> service;
  QList<UserRecord> data;
  bool isLoading = false;
  Rx<QString> imageUrl;
};
