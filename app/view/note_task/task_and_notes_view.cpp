/*
 * Joins a tab bar, placed inside the app bar, to a nested navigator that shows one page per tab. A
 * tab signal brings an index, the index picks a route name from one array, and the navigator opens
 * that name in the space under the bar. Layout and signals are set up once in the constructor,
 * while icons and colours are kept apart in restyle(), which runs at the end of construction and
 * again at each theme change.
 */
#include "view/note_task/task_and_notes_view.h"

#include <QVBoxLayout>

#include "model/design/my_app_bar.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "view/analysis/analysis_tab_bar.h"
#include "view/note_task/tasks_page_view.h"
#include "view/placeholder_screen.h"

namespace {

// Indexed by tab: the order must match the addTab calls and the icon indices in restyle(), or a
// tap opens the other tab's page.
const char* const kTaskNoteRoutes[] = {"/tasks", "/NotesScreen"};

FontGlyph tasksTabGlyph() {
  return AppIcons::solid(0xF0AE, QStringLiteral("\u2611"));
}

FontGlyph notesTabGlyph() {
  return AppIcons::solid(0xF249, QStringLiteral("\u270E"));
}

// The notes tab shows the route table's screen of that name.
QWidget* notesTabScreen() {
  // With no root navigator, no such route or a route without a builder, the tab gets a placeholder
  // in place of a null widget.
  const RouteDef* notes = Navigator::root()
                              ? Navigator::root()->resolve(QString::fromLatin1(kTaskNoteRoutes[1]))
                              : nullptr;
  return notes && notes->build
             ? notes->build()
             : new PlaceholderScreen(QString::fromLatin1(kTaskNoteRoutes[1]), false);
}

}  // namespace

TaskAndNotesView::TaskAndNotesView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("taskAndNotesView"));
  setAutoFillBackground(true);
  tabs_ = new AnalysisTabBar;
  tabs_->setObjectName(QStringLiteral("taskNoteTabs"));
  tabs_->addTab(QStringLiteral("Tasks"));
  tabs_->addTab(QStringLiteral("Notes"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  appBar_ = new MyAppBar(QStringLiteral("Tasks and Notes"), true, std::nullopt, tabs_, 120, this);
  column->addWidget(appBar_);

  pages_ = new Navigator({RouteDef{QString::fromLatin1(kTaskNoteRoutes[0]),
                                   [] { return new TasksPageView; }, Transition::SlideFromLeftFade},
                          RouteDef{QString::fromLatin1(kTaskNoteRoutes[1]), &notesTabScreen,
                                   Transition::SlideFromRightFade}},
                         kNavigatorId, this);
  pages_->setObjectName(QStringLiteral("taskNoteNavigator"));
  column->addWidget(pages_, 1);
  pages_->startWith(QString::fromLatin1(kTaskNoteRoutes[0]));
  // Every tap pushes its page, also on the tab already chosen; a change of
  // tab by the keyboard does too (a page already on top is not pushed again).
  const auto openTab = [this](int index) {
    // The index can be -1: QTabBar sends it for a click beside the tabs and when no tab is
    // current.
    if (index >= 0 && index < 2) {
      detach(pages_->open(QString::fromLatin1(kTaskNoteRoutes[index])));
    }
  };
  // Connected only after the tabs were added: QTabBar makes the first one current and emits
  // currentChanged for it, which would reach openTab before pages_ exists.
  connect(tabs_, &QTabBar::tabBarClicked, this, openTab);
  connect(tabs_, &QTabBar::currentChanged, this, openTab);

  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

// The icons are given their colour when they are made, so a new theme needs new icons and not just
// new text colours.
void TaskAndNotesView::restyle() {
  const bool dark = Appearance::instance().isDark();
  const QColor mark = dark ? AppColor::peach : QColor(Qt::black);
  tabs_->setTabIcon(0, glyphIcon(tasksTabGlyph(), mark, AnalysisTabBar::kIconSize));
  tabs_->setTabIcon(1, glyphIcon(notesTabGlyph(), mark, AnalysisTabBar::kIconSize));
  tabs_->setColors(dark ? QColor(Qt::white) : QColor(Qt::black), mark);
}
