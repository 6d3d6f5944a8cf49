/*
 * Shows one analysis as a chart page and a data page under an app bar with filter, home and tabs.
 * The controller holds the dates, the status and the analysis; refresh copies its state into the
 * widgets, restyle redraws the icons in the theme's colours, and openFilter passes a picked date
 * range back to the controller. The constructor must obtain the controller first, since the app
 * bar and the status widget are built from its values.
 */
#include "view/analysis/analysis_details_view.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/analysis/analysis_details_con.h"
#include "model/design/my_app_bar.h"
#include "model/function/date_pick_range.h"
#include "model/function/handling_widget.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/analysis/analysis_icons.h"
#include "view/analysis/analysis_tab_bar.h"
#include "view/analysis/analysis_tabs.h"

namespace {

constexpr int kActionIcon = 26;
constexpr int kTabIcon = AnalysisTabBar::kIconSize;

QToolButton* actionButton(const char* name, const QString& tip) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(tip);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setIconSize(QSize(kActionIcon, kActionIcon));
  // 26 + 18 = 44 a side, so the 22px radius in the style sheet makes the hover shape a circle.
  button->setFixedSize(kActionIcon + 18, kActionIcon + 18);
  button->setStyleSheet(
      QStringLiteral("QToolButton { border: none; border-radius: 22px; }"
                     "QToolButton:hover { background: rgba(0,0,0,0.06); }"));
  return button;
}

QColor markColor() {
  return Appearance::instance().isDark() ? AppColor::peach : QColor(Qt::black);
}

}  // namespace

AnalysisDetailsView::AnalysisDetailsView(QWidget* parent) : Screen(parent) {
  setAutoFillBackground(true);
  controller_ = Services::instance().put(std::make_shared<AnalysisDetailsCon>());
  follow(controller_);

  filter_ = actionButton("analysisFilter", tr("Filter"));
  connect(filter_, &QToolButton::clicked, this, &AnalysisDetailsView::openFilter);
  home_ = actionButton("analysisHome", tr("Home"));
  connect(home_, &QToolButton::clicked, this, [] {
    if (Navigator* navigator = Navigator::root()) {
      navigator->replaceAll(QStringLiteral("/home"));
    }
  });
  tabs_ = new AnalysisTabBar;
  tabs_->setObjectName(QStringLiteral("analysisTabs"));
  tabs_->addTab(QStringLiteral("Chart"));
  tabs_->addTab(QStringLiteral("Data"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  appBar_ =
      new MyAppBar(controller_->title, true, QList<QWidget*>{filter_, home_}, tabs_, 120, this);
  layout->addWidget(appBar_);

  // The pages go into their place empty and are filled there: a filled tree moved under a new
  // parent is restyled widget by widget.
  pages_ = new QStackedWidget;
  handling_ = new HandlingWidget(controller_->statusRequest, pages_, this);
  layout->addWidget(handling_, 1);
  chartTab_ = new AnalysisChartTab(pages_);
  dataTab_ = new AnalysisDataTab(pages_);
  pages_->addWidget(chartTab_);
  pages_->addWidget(dataTab_);
  // Tab and page are paired by index alone: 0 is the chart, 1 the data, so both must be added in
  // the same order.
  connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);

  // refresh restyles only when the filter state changes, so the icons get their first drawing
  // here.
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
  refresh();
}

void AnalysisDetailsView::refresh() {
  handling_->setStatusRequest(controller_->statusRequest);
  // Both pages are refilled only for a new revision; a change of status alone leaves them as they
  // are.
  if (controller_->revision() != shownRevision_) {
    shownRevision_ = controller_->revision();
    chartTab_->show(controller_->analysis());
    dataTab_->show(controller_->analysis());
  }
  // The flag is stored before restyle, which picks the filter glyph from it.
  if (showsFilterOff_ != controller_->isFiltered()) {
    showsFilterOff_ = controller_->isFiltered();
    restyle();
  }
}

void AnalysisDetailsView::restyle() {
  const QColor mark = markColor();
  filter_->setIcon(glyphIcon(showsFilterOff_ ? AnalysisIcons::filterOff() : AnalysisIcons::filter(),
                             mark, kActionIcon));
  home_->setIcon(glyphIcon(AppIcons::house(), mark, kActionIcon));
  tabs_->setTabIcon(0, glyphIcon(AnalysisIcons::barChart(), mark, kTabIcon));
  tabs_->setTabIcon(1, glyphIcon(AnalysisIcons::list(), mark, kTabIcon));
  tabs_->setColors(AppTheme::current().dark ? QColor(Qt::white) : QColor(Qt::black), mark);
}

void AnalysisDetailsView::openFilter() {
  if (controller_->isFiltered()) {
    controller_->resetFilter();
  }
  // The picker may outlive this screen, so its callbacks hold the controller weakly and do nothing
  // once it is gone. The first only stores the two dates; the filtering waits for the second.
  const std::weak_ptr<AnalysisDetailsCon> weak = controller_;
  detach(datePickRangeDesign(
      controller_->startDate, controller_->endDate,
      [weak](const QString& first, const QString& last) {
        if (auto controller = weak.lock()) {
          controller->startDate = first;
          controller->endDate = last;
        }
      },
      [weak] {
        if (auto controller = weak.lock()) {
          controller->filterData();
        }
      }));
}
