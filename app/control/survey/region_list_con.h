#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "control/request_result.h"
#include "control/status_request.h"
#include "state/controller.h"
#include "widgets/text_editing_controller.h"

// What the two region screens share: the region rows of one answer (raw
// rows, in answer order), the rows that the search text keeps with their
// titles, and the status of the load. Each row's title and the lower-case
// name a search looks in are made once, as the answer comes (off the UI
// thread for a long one), so a keystroke reads no row. Subclasses say which
// regions they ask for. Registered by its screen and removed with its route;
// its coroutines keep it alive. UI thread only.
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

  // Up to this many rows are read in place: off the UI thread they would wait a turn of its
  // loop for nothing.
  static constexpr qsizetype kReadInPlace = 500;

  StatusRequest statusRequest = StatusRequest::loading;
  QList<QJsonObject> data;       // every region row of the last answer
  QList<QJsonObject> shownData;  // the rows the search text keeps
  QStringList shownTitles;       // their titles (regionTitle), in the same order
  std::unique_ptr<TextEditingController> search;

 protected:
  virtual QCoro::Task<RequestResult<QJsonObject>> fetchRegions() = 0;

 private:
  // The rows of an answer with what a search and the screens read of each.
  struct Rows {
    QList<QJsonObject> rows;
    QStringList titles;
    QStringList searched;  // the region name in lower case; null for a row without one
  };
  static Rows rowsOf(const QJsonArray& answerRows);

  QStringList titles_;    // of `data`
  QStringList searched_;  // of `data`
};
