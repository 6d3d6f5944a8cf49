#pragma once

#include <memory>

#include "state/screen.h"

class DataGrid;
class HandlingWidget;
class QStackedLayout;
class SearchCon;
class SurveyRowMenu;
class WaitingIndicator;

// What the two result screens of the doctor search share: the shared app bar
// with a back arrow and `title`; while the search runs the waiting
// indicator; a search the backend answered without a list shows `noResults`
// (the picture "No_result.png" above it when `withPicture`), one that failed
// (no answer, or one that cannot be read) the status view of its failure; a
// list, also an empty one,
// shows the result grid with "Search results: {count} doctors". A tapped row
// of the user's own zones opens the menu Edit, Analysis, Delete; other rows
// open nothing. Uses the registered SearchCon, registering one for its route
// when there is none. The subclass starts its search when it is made.
class SearchResponseScreen : public Screen {
  Q_OBJECT

 public:
  void refresh() override;

  DataGrid* grid() const { return grid_; }
  QWidget* noResults() const { return noResults_; }
  // The status view of a failed search.
  HandlingWidget* failure() const { return failure_; }
  WaitingIndicator* waiting() const { return waiting_; }
  // The row menu open now, or null.
  SurveyRowMenu* rowMenu() const;

 protected:
  SearchResponseScreen(const QString& title,
                       const QString& noResults,
                       bool withPicture,
                       QWidget* parent);

  std::shared_ptr<SearchCon> controller_;

 private:
  QStackedLayout* stack_ = nullptr;
  WaitingIndicator* waiting_ = nullptr;
  QWidget* noResults_ = nullptr;
  HandlingWidget* failure_ = nullptr;
  DataGrid* grid_ = nullptr;
};
