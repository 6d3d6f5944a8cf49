#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "control/form_encoder.h"
#include "control/status_request.h"
#include "model/dashbord/dashbord_model.h"
#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;

// User administration for H.R. and managers: every account of the company,
// the name search, and the changes of an account (activation, position and
// role, zones, deletion) and new accounts. A change is announced to its user
// and followed by a reload only once the backend has confirmed it.
// Registered by DashbordView and removed with its route; its coroutines keep
// it alive until they end. A new account's password exists only in its
// request. UI thread only.
class DashbordCon : public Controller {
  Q_OBJECT

 public:
  DashbordCon();

  // Reads the company ("No Company" when there is none) and starts the first load.
  void onInit() override;

  // Fetches the company's users into both lists. A failure keeps the lists
  // (the client has shown its snackbar) and is kept as the load's outcome.
  QCoro::Task<> getUserData();
  void filterData(const QString& text);
  // The menu entries of one user; `approved` is the approval as text.
  QStringList updateActionListBasedOnJobTitle(const QString& position, const QString& approved);
  // Runs one chosen entry for the user `id` (the action's user).
  void onChanged(const QString& action,
                 const QString& id,
                 const QString& name,
                 const QString& zone);

  QCoro::Task<> approveFunction(QString id);
  QCoro::Task<> deactiveFunction(QString id);
  // The position confirmation: "No" in the red left slot, "Yes" runs the change.
  void showDialog(const QString& id,
                  const QString& name,
                  const QString& position,
                  const QString& rule);
  void updateZoneDialog(const QString& id, const QString& name, const QString& zone);
  QCoro::Task<> updateZone(QString id, QString name);
  // "Are you sure to delete <label>?": "Yes" (red, left) deletes the action's user.
  void confirmDelete(const QString& label);
  QCoro::Task<> deleteFunction();
  // Opens "Add New User".
  void addUserDialog();
  QCoro::Task<> addNewUser();
  static QString generateRandomPassword();

  // The new-user field's check.
  static std::optional<QString> checkNewUserEmail(const QString& text);

  QList<DashbordModel> allUsers;
  std::shared_ptr<MyService> service;
  QString actionId;     // the user an action is for, as text
  QString actionImage;  // that user's photo file name
  QList<DashbordModel> shownUsers;
  QString company;
  std::unique_ptr<TextEditingController> search;
  std::unique_ptr<TextEditingController> zone;  // the zones chosen in the zone dialog
  FormKey newUserForm;
  QStringList actionEntries;
  std::unique_ptr<TextEditingController> newUserEmail;
  // The outcome of the latest load; `loading` until the first has ended.
  StatusRequest lastLoad = StatusRequest::loading;

 private:
  // The "Update Zone" button of the zone dialog.
  QCoro::Task<> _confirmZone(QString id, QString name);
  // Posts an account change and, once confirmed, tells the user and reloads.
  QCoro::Task<> _changeAccount(QString endpoint,
                               FormFields fields,
                               QString successText,
                               QString userId,
                               QString title,
                               QString body);
  void _closeDialog(int& routeId);

  int zoneDialogRoute_ = -1;
  int addUserDialogRoute_ = -1;
};
