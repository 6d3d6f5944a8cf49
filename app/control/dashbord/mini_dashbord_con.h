#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "control/status_request.h"
#include "model/dashbord/dashbord_model.h"
#include "state/controller.h"
#include "widgets/text_editing_controller.h"

class MyService;

// The team leaders' user administration: the accounts of the leader's zones,
// the name search, activation and deactivation. A change is announced to its
// user and followed by a reload only once the backend has confirmed it.
// Registered by MiniDashbordView and removed with its route; its coroutines
// keep it alive until they end. UI thread only.
class MiniDashbordCon : public Controller {
  Q_OBJECT

 public:
  MiniDashbordCon();

  // Starts the first load.
  void onInit() override;

  // Fetches the users of the preferences' zones and company into both lists.
  // A failure keeps the lists and is kept as the load's outcome.
  QCoro::Task<> getUserData();
  void filterData(const QString& text);
  QStringList updateActionListBasedOnJobTitle(const QString& approved);
  // "Active" or "Deactive" for the action's user; anything else does nothing.
  void onChanged(const QString& action);
  QCoro::Task<> activeFunction();
  QCoro::Task<> deactiveFunction();

  QList<DashbordModel> allUsers;
  std::shared_ptr<MyService> service;
  QString actionId;  // the user an action is for, as text
  QList<DashbordModel> shownUsers;
  std::unique_ptr<TextEditingController> search;
  QStringList actionEntries{QStringLiteral("Active"), QStringLiteral("Deactive")};
  // The outcome of the latest load; `loading` until the first has ended.
  StatusRequest lastLoad = StatusRequest::loading;

 private:
  QCoro::Task<> _changeAccount(QString endpoint, QString successText, QString title, QString body);
};
