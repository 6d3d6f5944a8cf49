// A chooser of 20,000 representatives as the MSL forms draw them (the name in
// bold over the zone, rows of the caller's own): the time its list takes to
// open and paint, and one filter keystroke with the list's new paint, against
// one frame (95th percentile under 16 ms, worst under 50 ms), and how far one
// opening with its keystrokes raises the peak memory (goal: under 16 MiB).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdio>
#include <vector>

#include "../frame_goal.h"
#include "../peak_memory.h"
#include "model/design/choice_row.h"
#include "model/design/custom_drop_menu.h"
#include "model/theme/apptheme.h"
#include "widgets/drop_down_panel.h"

namespace {

constexpr int kItems = 20000;
constexpr int kOpenings = 30;
constexpr double kMemoryGoalMiB = 16.0;

QString nameOf(const QVariant& item) {
  return item.toMap().value(QStringLiteral("name")).toString();
}

QWidget* representativeRow(const QVariant& item, bool selected) {
  return choiceRow(nameOf(item), item.toMap().value(QStringLiteral("zone")).toString(), QString(),
                   selected);
}

double msSince(const QElapsedTimer& clock) {
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  QApplication application(argc, argv);
  AppTheme::install();

  QVariantList items;
  items.reserve(kItems);
  for (int i = 0; i < kItems; ++i) {
    items << QVariantMap{{QStringLiteral("id"), QString::number(i)},
                         {QStringLiteral("name"), QStringLiteral("Rep %1 %2")
                                                      .arg(i * 7919 % kItems)
                                                      .arg(QStringLiteral("Haddad"))},
                         {QStringLiteral("zone"), QStringLiteral("Zone %1").arg(i % 19)}};
  }
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* menu = new CustomDropMenu({.items = items,
                                   .selectedItem = items.at(kItems / 2),
                                   .itemAsString = &nameOf,
                                   .itemBuilder = &representativeRow,
                                   .showSearchBox = true,
                                   .common = {.labelText = QStringLiteral("Representative")}});
  layout->addWidget(menu);
  layout->addStretch(1);
  window.resize(700, 900);
  window.show();
  QApplication::processEvents();

  // Each keystroke extends or shortens the search text, as typing does.
  const QStringList keystrokes{"1",      "12",      "123", "12", "1",     "",
                               "Rep",    "Rep 9",   "Rep 99", "Rep 9", "Haddad", "x",
                               "",       "Zone 1",  "Zone 18", "Zone 1", "", "R"};
  std::vector<double> openings;
  std::vector<double> filters;
  const qint64 rssBefore = statusKb("VmRSS:");
  const bool peakReset = resetPeak();
  for (int round = 0; round < kOpenings; ++round) {
    QElapsedTimer clock;
    clock.start();
    menu->open();
    DropDownPanel* panel = menu->panel();
    if (!panel || !panel->searchBox()) {
      std::fprintf(stderr, "bench_dropmenu: the list did not open\n");
      return 1;
    }
    panel->repaint();
    openings.push_back(msSince(clock));
    QApplication::processEvents();
    // Scrolled a little as a user looks, so later rows come into view.
    QScrollBar* bar = panel->listView()->verticalScrollBar();
    bar->setValue(bar->maximum() * round / kOpenings);
    QApplication::processEvents();
    if (round % 5 == 0) {
      for (const QString& text : keystrokes) {
        clock.restart();
        panel->searchBox()->setText(text);
        panel->applyFilter(text);
        panel->repaint();
        filters.push_back(msSince(clock));
        QApplication::processEvents();
      }
    }
    menu->closeMenu();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  const qint64 peak = statusKb("VmHWM:");
  int status = reportAgainstGoal("open a chooser of 20,000 rows", openings, kFrameMs);
  status |= reportAgainstGoal("filter 20,000 rows on one keystroke", filters, kFrameMs);
  if (peakReset && rssBefore > 0 && peak > 0) {
    const double riseMiB = static_cast<double>(peak - rssBefore) / 1024.0;
    std::printf("peak memory rise over %d openings: %.1f MiB\n", kOpenings, riseMiB);
    status |= bench::printGoal("chooser of 20,000 rows, peak memory rise",
                               bench::format("%.1f MiB", riseMiB),
                               bench::format("< %.0f MiB", kMemoryGoalMiB),
                               riseMiB < kMemoryGoalMiB)
                  ? 0
                  : 1;
  } else {
    bench::printGoal("chooser of 20,000 rows, peak memory rise", "unknown", "< 16 MiB", false);
    status = 1;
  }
  return status;
}
