/*
 * Reads the search texts from the current route's arguments and starts the search on the base
 * class's controller while the screen is being constructed. A missing argument becomes an empty
 * string. refresh() comes after the start, so it shows the state the controller has by then.
 */
#include "view/survey/advance_search_response_view.h"

#include "control/survey/searchcon.h"
#include "state/async.h"
#include "state/navigator.h"

AdvanceSearchResponseView::AdvanceSearchResponseView(QWidget* parent)
    : SearchResponseScreen(QStringLiteral("Advance Search"),
                           QStringLiteral("Unfortunately, your search didn't return any results. "
                                          "Try using different keywords."),
                           false,
                           parent) {
  const QVariantMap arguments = Navigator::arguments().toMap();
  const auto argument = [&arguments](const char* key) {
    return arguments.value(QLatin1String(key)).toString();
  };
  detach(controller_->advancedSearchResponse(argument("zone"), argument("name"),
                                             argument("pharmacy"), argument("spe")));
  refresh();
}
