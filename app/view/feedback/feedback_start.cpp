/*
 * Shows two feedback lists as tabs over a nested navigator. The tab bar sits inside the app bar,
 * and a change of tab makes the navigator open the route with the same index. Tabs and navigator
 * are built first, then the start route is opened, and the tab signal is connected last. Colours
 * come from restyle(), which runs once here and again at each theme change.
 */
#include "view/feedback/feedback_start.h"

#include <QVBoxLayout>

#include "model/design/my_app_bar.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "view/analysis/analysis_tab_bar.h"
#include "view/feedback/feedback_user_view.h"
#include "view/feedback/feedback_view.h"

namespace {

// Indexed by tab: the order must match the addTab() calls below, so tab 1 opens
// "/FeedbackUserView".
const char* const kFeedbackTabRoutes[] = {"/FeedbackView", "/FeedbackUserView"};

FontGlyph feedbackTabGlyph() {
  return AppIcons::solid(0xF4AD, QStringLiteral("\u2709"));
}

}  // namespace

FeedbackStart::FeedbackStart(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("FeedbackStart"));
  setAutoFillBackground(true);
  tabs_ = new AnalysisTabBar;
  tabs_->setObjectName(QStringLiteral("feedbackTabs"));
  tabs_->addTab(QStringLiteral("Feedback"));
  tabs_->addTab(QStringLiteral("My Feedback"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  appBar_ = new MyAppBar(QStringLiteral("Feedback"), false, std::nullopt, tabs_, 120, this);
  column->addWidget(appBar_);

  lists_ =
      new Navigator({RouteDef{QString::fromLatin1(kFeedbackTabRoutes[0]),
                              [] { return new FeedbackView; }, Transition::SlideFromLeftFade},
                     RouteDef{QString::fromLatin1(kFeedbackTabRoutes[1]),
                              [] { return new FeedbackUserView; }, Transition::SlideFromRightFade}},
                    kNavigatorId, this);
  lists_->setObjectName(QStringLiteral("feedbackNavigator"));
  column->addWidget(lists_, 1);
  lists_->startWith(QString::fromLatin1(kFeedbackTabRoutes[0]));
  // QTabBar emits currentChanged when its first tab is added; connecting this late keeps that
  // signal from reaching lists_ while it is still null. It also reports -1 when no tab is current,
  // hence the range check before the array is read.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0 && index < 2) {
      detach(lists_->open(QString::fromLatin1(kFeedbackTabRoutes[index])));
    }
  });

  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void FeedbackStart::restyle() {
  const bool dark = Appearance::instance().isDark();
  const QColor mark = dark ? AppColor::peach : QColor(Qt::black);
  tabs_->setTabIcon(0, glyphIcon(feedbackTabGlyph(), mark, AnalysisTabBar::kIconSize));
  tabs_->setTabIcon(1, glyphIcon(AppIcons::userSolid(), mark, AnalysisTabBar::kIconSize));
  tabs_->setColors(dark ? QColor(Qt::white) : QColor(Qt::black), mark);
}
