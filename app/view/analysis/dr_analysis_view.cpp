/*
 * Shows the visits of one doctor on one of three stacked pages, which refresh() picks from the
 * state of the controller. The widgets are built once in the constructor, and a refresh changes
 * only the texts, the chart entries and the page shown. Tiles and charts have no keys: they are
 * matched to their data by index.
 */
#include "view/analysis/dr_analysis_view.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "control/analysis/dr_analysis_con.h"
#include "model/design/card_frame.h"
#include "model/design/chart_design.h"
#include "model/design/list_rows.h"
#include "model/design/my_app_bar.h"
#include "model/design/waiting_indicator.h"
#include "model/theme/apptextstyle.h"
#include "state/appearance.h"
#include "state/services.h"
#include "widgets/plain_text.h"

namespace {

// The order must match the values array in refresh(), which fills the tiles by position.
const char* const kTileTitles[] = {"Summary of Doctor's Visit", "Last note",
                                   "Visited for the first time", "Visited for the last time"};

// The getter is stored as a member pointer, so the table that builds the charts also tells
// refresh() where to read the data of each.
struct DoctorChart {
  const char* title;
  const LabelCounts& (DrAnalysisCon::*counts)() const;
};
const DoctorChart kCharts[] = {{"Med. Rep.", &DrAnalysisCon::getMedSummary},
                               {"Items Summary", &DrAnalysisCon::getItemSummary},
                               {"Response Summary", &DrAnalysisCon::getResponseSummary}};
constexpr int kChartAngle = -80;

}  // namespace

DrAnalysisView::DrAnalysisView(QWidget* parent) : Screen(parent) {
  setAutoFillBackground(true);
  controller_ = Services::instance().put(std::make_shared<DrAnalysisCon>());
  follow(controller_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The title is read here once and refresh() leaves it alone, so the controller must know the
  // name by now.
  layout->addWidget(new MyAppBar(controller_->name, true, std::nullopt, nullptr, 70, this));

  pages_ = new QStackedWidget(this);
  layout->addWidget(pages_, 1);
  waiting_ = new WaitingIndicator(50, Qt::AlignCenter, pages_);
  empty_ = new PlainLabel(QStringLiteral("The doctor has not visited yet."), pages_);
  empty_->setObjectName(QStringLiteral("drAnalysisEmpty"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);

  auto* scroll = new QScrollArea(pages_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  summary_ = scroll;
  auto* page = new QWidget(scroll);
  scroll->setWidget(page);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(10, 12, 10, 16);
  column->setSpacing(10);
  auto* heading = new PlainLabel(QStringLiteral("Summary Informations"), page);
  heading->setContentsMargins(12, 0, 0, 0);
  column->addWidget(heading);
  auto* card = new CardFrame(page);
  auto* rows = new QVBoxLayout(card);
  rows->setContentsMargins(8, 10, 8, 10);
  for (const char* title : kTileTitles) {
    auto* tile = new CustomListTile(QString::fromUtf8(title), QString(), card);
    rows->addWidget(tile);
    tiles_ << tile;
  }
  column->addWidget(card);
  for (const DoctorChart& chart : kCharts) {
    auto* design = new ChartDesign(QString::fromUtf8(chart.title), {}, kChartAngle, page);
    column->addWidget(design);
    charts_ << design;
  }
  column->addStretch(1);
  pages_->addWidget(waiting_);
  pages_->addWidget(empty_);
  pages_->addWidget(summary_);

  // The heading is a local of the constructor, hence captured; the tiles and charts are not
  // restyled from here.
  const auto restyle = [this, heading] {
    fontStyle18bold().applyTo(empty_);
    fontStyle15Bold().applyTo(heading);
  };
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, restyle);
  // Comes last because it touches the pages, tiles and charts made above.
  refresh();
}

QWidget* DrAnalysisView::shownPage() const {
  return pages_->currentWidget();
}

void DrAnalysisView::refresh() {
  // Checked before the reports: while they load, the list may still be empty, and the view would
  // claim that the doctor has not been visited.
  if (controller_->isLoading()) {
    pages_->setCurrentWidget(waiting_);
    return;
  }
  if (controller_->reports().isEmpty()) {
    pages_->setCurrentWidget(empty_);
    return;
  }
  const DoctorVisits& visits = controller_->visits();
  // Four values for the four tiles, in the order of kTileTitles. A tile added there needs a value
  // here, or the loop reads past the array.
  const QString values[] = {visits.times, visits.lastNote, visits.firstVisit, visits.lastVisit};
  for (qsizetype i = 0; i < tiles_.size(); ++i) {
    tiles_[i]->subtitleLabel()->setText(values[i]);
  }
  for (qsizetype i = 0; i < charts_.size(); ++i) {
    // A call binds tighter than .*, so the member pointer must be applied inside its own
    // parentheses before it is called.
    charts_[i]->setEntries(((*controller_).*(kCharts[i].counts))());
  }
  // Switched to last, when the texts and charts are already up to date.
  pages_->setCurrentWidget(summary_);
}
