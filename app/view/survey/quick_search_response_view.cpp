/*
 * Runs the quick search as the screen is built: the base constructor fetches the controller and
 * makes the pages, then this one takes the search text from the route arguments, starts the search
 * without waiting for it and shows the current state.
 */
#include "view/survey/quick_search_response_view.h"

#include "control/survey/searchcon.h"
#include "state/async.h"
#include "state/navigator.h"

QuickSearchResponseView::QuickSearchResponseView(QWidget* parent)
    : SearchResponseScreen(QStringLiteral("Quick Search"),
                           QStringLiteral("Unfortunately, your search didn't return any results. "
                                          "Try using different keywords or using advanced search."),
                           true,
                           parent) {
  const QString text = Navigator::arguments().toMap().value(QStringLiteral("Quickname")).toString();
  detach(controller_->quickSearchResponse(text));
  refresh();
}
