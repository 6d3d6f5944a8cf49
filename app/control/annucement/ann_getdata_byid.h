#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "control/decoded_list.h"
#include "control/status_request.h"
#include "state/controller.h"

class MyService;

// The announcements the signed-in user published ("/AnnPageView"), with new,
// edit and delete. Registered by its screen and removed with its route; UI
// thread only.
class AnnGetdataByid : public Controller {
  Q_OBJECT

 public:
  AnnGetdataByid();

  // Reads the user's identifier, then loads.
  void onInit() override;

  // Loads the list: the rows of a "success" answer, otherwise (another
  // status, no answer, `data` that is no list of rows) the status fail.
  QCoro::Task<> getDataByID();
  // Deletes the announcement; on "success" reloads, marks the home's
  // announcements for a new fetch and says so; otherwise the status is fail.
  QCoro::Task<> deleteData(QString annID);
  // The display form of an `ann_for` value.
  static QString cleanAnnFor(const std::optional<QString>& annFor);

  // The form, empty or with the announcement at `index` to edit; the list
  // reloads when it closes with "done".
  QCoro::Task<> openForm();
  QCoro::Task<> openEdit(int index);
  // "Confirm Delete" for the announcement at `index`: "Yes" deletes it, "No"
  // closes the dialog and the snackbars.
  void askDelete(int index);
  // The arguments of the form for editing `row`.
  static QVariantMap editArguments(const QJsonObject& row);

  QString userID;
  QList<QJsonObject> announcements;
  StatusRequest statusRequest = StatusRequest::loading;
  std::shared_ptr<MyService> service;

 private:
  QCoro::Task<> openFormWith(QVariant arguments);

  LatestLoad loads_;
};

// Asks the home screen to fetch its announcements again, while the session
// of `owner` is current.
void markAnnouncementsChanged(const Controller& owner);
