/*
 * Shows the state of a doctor search as one of four stacked pages: waiting, no results, failure or
 * grid. The constructor fetches the controller, builds the pages and wires taps on the grid to the
 * row menu, but neither starts a search nor picks a page. The subclass does both, as
 * QuickSearchResponseView does by starting its search and then calling refresh, which chooses the
 * page from the controller's fields.
 */
#include "view/survey/search_response_screen.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "control/survey/searchcon.h"
#include "model/design/my_app_bar.h"
#include "model/design/waiting_indicator.h"
#include "model/function/handling_widget.h"
#include "model/function/status_picture.h"
#include "model/theme/apptextstyle.h"
#include "state/appearance.h"
#include "state/services.h"
#include "view/survey/survey_row_menu.h"
#include "widgets/data_grid.h"

namespace {

// The key "count" links the placeholder in the title to the summary column that fills it, and
// "name" is the column counted.
DataGridSettings searchGridSettings() {
  return {.frozenColumns = 2,
          .widthMode = DataGridWidthMode::rowsInView,
          .resizableColumns = true,
          .sortable = true,
          .summaryRows = {
              {QStringLiteral("Search results: {count} doctors"),
               {{QStringLiteral("count"), QStringLiteral("name"), DataGridSummaryKind::count}}}}};
}

}  // namespace

SearchResponseScreen::SearchResponseScreen(const QString& title,
                                           const QString& noResults,
                                           bool withPicture,
                                           QWidget* parent)
    : Screen(parent) {
  controller_ = Services::instance().put(std::make_shared<SearchCon>());
  follow(controller_);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new MyAppBar(title, true, std::nullopt, nullptr, 70, this));
  auto* body = new QWidget(this);
  stack_ = new QStackedLayout(body);
  waiting_ = new WaitingIndicator(50, Qt::AlignCenter, body);
  noResults_ = statusColumn(withPicture ? QStringLiteral(":/assets/img/No_result.png") : QString(),
                            noResults, fontStyle18bold(), body);
  noResults_->setObjectName(QStringLiteral("noResults"));
  failure_ = new HandlingWidget(StatusRequest::fail, nullptr, body);
  failure_->setObjectName(QStringLiteral("searchFailure"));
  grid_ = new DataGrid(searchGridSettings(), body);
  grid_->setObjectName(QStringLiteral("searchGrid"));
  connect(grid_, &DataGrid::cellTapped, this, [this](int row, int, QPoint position) {
    // The table is read at the moment of the tap, so the menu works on the rows held then, even if
    // a later search replaces them.
    popUpRowMenu(this, controller_, controller_->searchResponseTable, row, position, true);
  });
  stack_->addWidget(waiting_);
  stack_->addWidget(noResults_);
  stack_->addWidget(failure_);
  stack_->addWidget(grid_);
  layout->addWidget(body, 1);
  // The message's text colour follows the theme.
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] {
    // The label is looked up by its object name because only the whole column is kept as a member.
    if (auto* text = noResults_->findChild<QWidget*>(QStringLiteral("statusText"))) {
      fontStyle18bold().applyTo(text);
    }
  });
}

void SearchResponseScreen::refresh() {
  // The order of the checks matters: a running search hides any earlier table or failure, and a
  // failure is tested before the missing table so that it does not pass for a search without
  // results.
  if (controller_->isSearching) {
    stack_->setCurrentWidget(waiting_);
    return;
  }
  if (controller_->searchFailure) {
    failure_->setStatusRequest(*controller_->searchFailure);
    stack_->setCurrentWidget(failure_);
    return;
  }
  if (!controller_->searchResponseTable) {
    stack_->setCurrentWidget(noResults_);
    return;
  }
  // Compares addresses, so the grid gets a source only when the controller holds another table
  // object.
  if (grid_->source() != controller_->searchResponseTable.get()) {
    grid_->setSource(controller_->searchResponseTable);
  }
  stack_->setCurrentWidget(grid_);
}

SurveyRowMenu* SearchResponseScreen::rowMenu() const {
  return shownRowMenu(this);
}
