#pragma once

#include <QStringList>

#include "widgets/card_list.h"

// A scrolling list of SurveyDesign cards, one per title in order, of which
// only those in and near the view exist (a list that may run to hundreds); a
// tap on a card emits CardList::tapped with its row. Owns its cards through
// Qt parenting; UI thread only.
class SurveyCardList : public CardList {
  Q_OBJECT

 public:
  explicit SurveyCardList(QWidget* parent = nullptr);

  // Shows these titles; the scroll position is kept.
  void setTitles(const QStringList& titles);
  const QStringList& titles() const { return titles_; }

 private:
  QStringList titles_;
};
