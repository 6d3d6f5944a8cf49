// Time of one keystroke's filtering in an open CustomDropMenu of 10,000
// choices: the filter itself, the list's new layout and one repaint of the
// open list, median of several keystrokes. Goal: under one frame, 16 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>
#include <cstdio>
#include <vector>

#include "../frame_goal.h"
#include "model/design/custom_drop_menu.h"
#include "model/theme/apptheme.h"
#include "widgets/drop_down_panel.h"

namespace {

constexpr int kItems = 10000;
constexpr double kGoalMs = 16.0;

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  QApplication application(argc, argv);
  AppTheme::install();

  QVariantList items;
  items.reserve(kItems);
  for (int i = 0; i < kItems; ++i) {
    items << QStringLiteral("Dr. %1 Clinic %2 of zone %3")
                 .arg(QStringLiteral("Name%1").arg(i * 7919 % kItems))
                 .arg(i)
                 .arg(i % 19);
  }
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* menu = new CustomDropMenu(
      {.items = items, .showSearchBox = true, .common = {.labelText = QStringLiteral("Doctor")}});
  layout->addWidget(menu);
  layout->addStretch(1);
  window.resize(700, 900);
  window.show();
  QApplication::processEvents();
  menu->open();
  QApplication::processEvents();
  DropDownPanel* panel = menu->panel();
  if (!panel || !panel->searchBox()) {
    std::fprintf(stderr, "bench_dropmenu: the list did not open\n");
    return 1;
  }

  // Each keystroke extends or shortens the search text, as typing does.
  const QStringList keystrokes{
      "1",      "12",      "123",      "12",        "1", "", "Name", "Name9", "Name99", "Name9",
      "zone 1", "zone 18", "Clinic 4", "Clinic 40", "x", "", "Dr",   "Dr.",   "Dr. N",  ""};
  std::vector<double> times;
  for (int round = 0; round < 3; ++round) {
    for (const QString& text : keystrokes) {
      QElapsedTimer clock;
      clock.start();
      panel->searchBox()->setText(text);
      panel->applyFilter(text);
      panel->listView()->doItemsLayout();
      panel->repaint();
      times.push_back(clock.nsecsElapsed() / 1e6);
      QApplication::processEvents();
    }
  }
  return reportAgainstGoal("filter 10,000 choices on one keystroke", times, kGoalMs);
}
