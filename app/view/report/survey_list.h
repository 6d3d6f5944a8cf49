#pragma once

#include <QStringList>
#include <functional>

#include "control/status_request.h"
#include "model/function/handling_widget.h"
#include "widgets/card_list.h"

// A scrolling column of SurveyDesign rows, one per title in order; a tap on
// row i runs onTap(i). Only the rows in and around the view have a card.
// setRows() replaces the rows on show and keeps the scroll position. Owns its
// cards through Qt parenting; UI thread only.
class SurveyList : public CardList {
  Q_OBJECT

 public:
  explicit SurveyList(QWidget* parent = nullptr);

  void setRows(const QStringList& titles, std::function<void(int)> onTap);
  QStringList titles() const { return titles_; }

 private:
  QStringList titles_;
  std::function<void(int)> onTap_;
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
