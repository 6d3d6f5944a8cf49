#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "control/status_request.h"
#include "model/users/users_data.h"
#include "state/controller.h"
#include "widgets/text_editing_controller.h"

// The colleague directory: every colleague row of the company, the rows the
// search keeps, and the state of the last load. Registered by its screen and
// removed with its route, so each opening loads anew. UI thread only.
class UsersView : public Controller {
  Q_OBJECT

 public:
  UsersView();
  ~UsersView() override;

  // Starts loading the list.
  void onInit() override;

  // Loads the list. A failure becomes statusRequest and keeps the lists; a
  // status other than "success" becomes fail.
  QCoro::Task<> getData();
  // Keeps the rows whose users_name holds `text`, ignoring case; the empty
  // text keeps all. Never sends a request.
  void filterData(const QString& text);

  UsersData usersData;
  StatusRequest statusRequest = StatusRequest::loading;
  QList<QVariantMap> data;      // every row, in the order received
  QList<QVariantMap> filtered;  // the rows shown
  std::unique_ptr<TextEditingController> search;

 private:
  QStringList lowerNames_;  // of `data`, for the search; empty for a row without a name
};
