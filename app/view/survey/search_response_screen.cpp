#include "view/survey/search_response_screen.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "control/survey/searchcon.h"
#include "model/design/my_app_bar.h"
#include "model/design/waiting_indicator.h"
#include "model/function/status_picture.h"
#include "model/theme/apptextstyle.h"
#include "state/appearance.h"
#include "state/services.h"
#include "view/survey/survey_row_menu.h"
#include "widgets/data_grid.h"

namespace {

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
  grid_ = new DataGrid(searchGridSettings(), body);
  grid_->setObjectName(QStringLiteral("searchGrid"));
  connect(grid_, &DataGrid::cellTapped, this,
          [this](int row, int, QPoint position) { openRowMenu(row, position); });
  stack_->addWidget(waiting_);
  stack_->addWidget(noResults_);
  stack_->addWidget(grid_);
  layout->addWidget(body, 1);
  // The message's text colour follows the theme.
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] {
    if (auto* text = noResults_->findChild<QWidget*>(QStringLiteral("statusText"))) {
      fontStyle18bold().applyTo(text);
    }
  });
}

void SearchResponseScreen::refresh() {
  if (controller_->isSearching) {
    stack_->setCurrentWidget(waiting_);
    return;
  }
  if (!controller_->searchResponseTable) {
    stack_->setCurrentWidget(noResults_);
    return;
  }
  // Shown first: the grid fits its widths and heights with the fonts of its
  // style, which a hidden widget has not taken yet.
  stack_->setCurrentWidget(grid_);
  if (grid_->source() != controller_->searchResponseTable.get()) {
    grid_->setSource(controller_->searchResponseTable);
  }
}

SurveyRowMenu* SearchResponseScreen::rowMenu() const {
  for (SurveyRowMenu* menu : findChildren<SurveyRowMenu*>()) {
    if (menu->isVisible()) {
      return menu;
    }
  }
  return nullptr;
}

void SearchResponseScreen::openRowMenu(int row, QPoint globalPosition) {
  // The menu acts on the rows it was opened over, even when a search replaces them meanwhile.
  std::shared_ptr<const SearchResponseTable> rows = controller_->searchResponseTable;
  if (!rows || row < 0 || row >= rows->rowCount()) {
    return;
  }
  const QStringList entries = controller_->menuEntries(*rows, row);
  if (entries.isEmpty()) {
    return;
  }
  auto* menu = new SurveyRowMenu(entries, true, this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  auto controller = controller_;
  connect(menu, &QMenu::triggered, this, [controller, rows, row](QAction* action) {
    controller->chooseEntry(action->data().toString(), rows, row);
  });
  menu->popup(globalPosition);
}
