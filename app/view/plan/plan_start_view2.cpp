/*
 * Shows the two plan calendars under one app bar, switched by tabs. A change of tab looks up the
 * route of its index and opens it in the nested navigator, so the tab bar drives the navigator.
 * restyle() recolours tabs and icons at the start and after each change of theme.
 */
#include "view/plan/plan_start_view2.h"

#include <QVBoxLayout>

#include "model/design/my_app_bar.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "view/analysis/analysis_tab_bar.h"
#include "view/plan/my_plan_view.h"
#include "view/plan/team_plan_view.h"

namespace {

// Indexed by the tab's position, so the order must match the addTab calls and the icon indexes in
// restyle().
const char* const kPlanTabRoutes[] = {"/MyPlanView", "/TeamPlanView"};

FontGlyph myPlanGlyph() {
  return AppIcons::solid(0xF007, QStringLiteral("\u263A"));
}

FontGlyph teamPlanGlyph() {
  return AppIcons::solid(0xF0C0, QStringLiteral("\u2637"));
}

}  // namespace

PlanStartView2::PlanStartView2(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("planStartView2"));
  setAutoFillBackground(true);
  tabs_ = new AnalysisTabBar;
  tabs_->setObjectName(QStringLiteral("planTabs"));
  tabs_->addTab(QStringLiteral("My Plan"));
  tabs_->addTab(QStringLiteral("Team Plan"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  appBar_ = new MyAppBar(QStringLiteral("Plan"), false, std::nullopt, tabs_, 120, this);
  column->addWidget(appBar_);

  plans_ =
      new Navigator({RouteDef{QString::fromLatin1(kPlanTabRoutes[0]), [] { return new MyPlanView; },
                              Transition::SlideFromLeftFade},
                     RouteDef{QString::fromLatin1(kPlanTabRoutes[1]),
                              [] { return new TeamPlanView; }, Transition::SlideFromRightFade}},
                    kNavigatorId, this);
  plans_->setObjectName(QStringLiteral("planNavigator"));
  column->addWidget(plans_, 1);
  plans_->startWith(QString::fromLatin1(kPlanTabRoutes[0]));
  // Connected only after the tabs exist and the first route is started: QTabBar emits
  // currentChanged when its first tab is added, which would otherwise open that route too.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    // QTabBar reports -1 when no tab is current, which must not index the table of two routes.
    if (index >= 0 && index < 2) {
      detach(plans_->open(QString::fromLatin1(kPlanTabRoutes[index])));
    }
  });

  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void PlanStartView2::restyle() {
  const bool dark = Appearance::instance().isDark();
  const QColor mark = dark ? AppColor::peach : QColor(Qt::black);
  // A glyph icon is drawn in a fixed colour, so a new theme needs new icons: peach marks when
  // dark, black when light.
  tabs_->setTabIcon(0, glyphIcon(myPlanGlyph(), mark, AnalysisTabBar::kIconSize));
  tabs_->setTabIcon(1, glyphIcon(teamPlanGlyph(), mark, AnalysisTabBar::kIconSize));
  tabs_->setColors(dark ? QColor(Qt::white) : QColor(Qt::black), mark);
}
