#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "control/request_result.h"
#include "control/status_request.h"
#include "state/controller.h"
#include "widgets/text_editing_controller.h"

// What the two region screens share: the region rows of one answer (raw
// rows, in answer order), the rows that the search text keeps, and the
// status of the load. Subclasses say which regions they ask for. Registered
// by its screen and removed with its route; UI thread only.
class RegionListCon : public Controller {
  Q_OBJECT

 public:
  RegionListCon();

  // Starts the one load.
  void onInit() override;

  // Loads the regions: a failure kind becomes the status and the rows stay;
  // an answer with status "success" replaces both lists; another status is
  // `fail`.
  QCoro::Task<> getData();
  // Keeps the rows whose survey_region, in lower case, contains `text` in
  // lower case (untrimmed); an empty text keeps all. A row without a region
  // name never matches.
  void filterData(const QString& text);

  // A row's title: its survey_region as text ("null" when absent).
  static QString regionTitle(const QJsonObject& row);
  // The arguments of "/table" for a row: its own region and zone as texts.
  static QVariantMap tableArguments(const QJsonObject& row);
  // Opens the doctor table of the shown row `index`.
  void openRegion(int index);

  StatusRequest statusRequest = StatusRequest::loading;
  QList<QJsonObject> data;       // every region row of the last answer
  QList<QJsonObject> shownData;  // the rows the search text keeps
  std::unique_ptr<TextEditingController> search;

 protected:
  virtual QCoro::Task<RequestResult<QJsonObject>> fetchRegions() = 0;
};
