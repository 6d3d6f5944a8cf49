#pragma once

#include <QHash>
#include <QList>
#include <QScrollArea>
#include <QStringList>
#include <functional>

#include "control/status_request.h"
#include "model/function/handling_widget.h"

class SurveyDesign;

// A scrolling column of SurveyDesign rows, one per title in order; a tap on
// row i runs onTap(i). setRows() replaces the rows on show; rows of titles no
// longer shown are kept hidden for their return. Owns its rows through Qt
// parenting; UI thread only.
class SurveyList : public QScrollArea {
  Q_OBJECT

 public:
  explicit SurveyList(QWidget* parent = nullptr);

  void setRows(const QStringList& titles, std::function<void(int)> onTap);
  QStringList titles() const { return titles_; }

 private:
  SurveyDesign* makeRow(const QString& title);

  QStringList titles_;
  QWidget* column_ = nullptr;
  std::function<void(int)> onTap_;
  QHash<QString, QList<SurveyDesign*>> rows_;  // every row made, by title
  QList<SurveyDesign*> shown_;                 // the rows on show, in order
};

// A list screen's body: the status view around a SurveyList.
class StatusSurveyList : public HandlingWidget {
  Q_OBJECT

 public:
  explicit StatusSurveyList(QWidget* parent = nullptr);

  // The status, and the rows shown when it is `success`.
  void setRows(StatusRequest status, const QStringList& titles, std::function<void(int)> onTap);
  SurveyList* list() const { return list_; }

 private:
  SurveyList* list_;
};
