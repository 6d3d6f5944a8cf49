// bench_task_calendar: the task calendar as the task screen builds it (its
// look, its cards with a delete button), inside an open window in the
// application's theme.
//   - over 500 tasks in this month, many of them overlapping: switching among
//     the month, week, schedule and timeline-month views, each switch with its
//     layout and paint, and resizing the window in each view, until the
//     calendar has its new size, with the layout and paint: goal the 95th
//     percentile under one frame (16 ms), the worst under three (50 ms);
//   - with 20,000 tasks in the box "task" over two years around today: the
//     screen "/tasks" opened three times (the box opened by the first), from
//     the opening to the painted calendar with its tasks, the longest stretch
//     of the UI thread meanwhile (goal under 50 ms); then switching to the
//     week view and back to the month, as above.
// A run whose calendar shows no task fails. Exits 1 when a goal fails.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <iterator>
#include <vector>

#include "../bench_service.h"
#include "../frame_goal.h"
#include "../goal_line.h"
#include "../loop_stretches.h"
#include "../timed_opening.h"
#include "model/db/vesko_startup.h"
#include "model/note_task/task_record.h"
#include "model/theme/apptheme.h"
#include "state/navigator.h"
#include "state/services.h"
#include "vesko/vesko.h"
#include "view/note_task/task_calendar.h"
#include "view/note_task/task_card.h"
#include "view/note_task/task_data_source.h"
#include "view/note_task/tasks_page_view.h"
#include "widgets/calendar_timeline_view.h"
#include "widgets/calendar_week_view.h"
#include "widgets/event_calendar.h"

namespace {

constexpr int kTasks = 500;
constexpr int kRounds = 40;
constexpr int kBoxTasks = 20000;
constexpr int kOpenings = 3;
constexpr double kStretchMs = 50;

// Tasks as the form makes them: about sixteen a day in this month, at the
// same few hours, so that many overlap.
QList<vesko::Value> makeTasks() {
  const QStringList names{"Call Dr. Ali Hassan", "زيارة صيدلية العشار", "Team meeting",
                          "Follow up the pre-bounce of Al-Shifa drug store"};
  const QList<QColor> colours{QColor::fromRgba(0xFFF1CCB3), QColor::fromRgba(0xFF2196F3),
                              QColor::fromRgba(0xFF4CAF50), QColor::fromRgba(0xFFFF9800)};
  const QDate today = QDate::currentDate();
  const QDate first(today.year(), today.month(), 1);
  QList<vesko::Value> tasks;
  for (int i = 0; i < kTasks; ++i) {
    const QDate day = first.addDays(i % first.daysInMonth());
    const QTime at(8 + (i / 31) % 10, (i * 15) % 60);
    tasks.append(task_record::make(i, names[i % names.size()], QStringLiteral("notes"),
                                   QDateTime(day, at), colours[i % colours.size()].rgba()));
  }
  return tasks;
}

// 20,000 tasks as the form makes them, about 27 a day over two years around today.
std::vector<vesko::Value> boxTasks() {
  const QDate first = QDate::currentDate().addYears(-1);
  std::vector<vesko::Value> tasks;
  tasks.reserve(kBoxTasks);
  for (int i = 0; i < kBoxTasks; ++i) {
    const QDate day = first.addDays(i * 730 / kBoxTasks);
    tasks.push_back(task_record::make(i % task_record::kIdRange, QStringLiteral("Visit %1").arg(i),
                                      i % 3 ? QStringLiteral("notes") : QString(),
                                      QDateTime(day, QTime(8 + i % 10, (i * 15) % 60)),
                                      0xFF2196F3));
  }
  return tasks;
}

double elapsedMs(const QElapsedTimer& clock) {
  return clock.nsecsElapsed() / 1e6;
}

// The calendar over 500 tasks of this month: switching among its views and resizing in each.
int monthOfTasks() {
  int status = 0;
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  window.resize(1280, 720);
  window.show();
  QApplication::processEvents();

  EventCalendar* calendar = makeTaskCalendar(&window);
  calendar->setItemBuilder(
      [](const CalendarAppointment& task) -> QWidget* { return new TaskCard(task, [] {}); });
  calendar->setAppointments(TaskDataSource(makeTasks()).appointments());
  layout->addWidget(calendar);
  QApplication::processEvents();
  window.repaint();

  const struct {
    EventCalendar::View view;
    const char* name;
  } views[] = {{EventCalendar::View::month, "month"},
               {EventCalendar::View::week, "week"},
               {EventCalendar::View::schedule, "schedule"},
               {EventCalendar::View::timelineMonth, "timeline month"}};
  std::vector<std::vector<double>> switching(std::size(views));
  std::vector<std::vector<double>> resizing(std::size(views));
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t i = 0; i < std::size(views); ++i) {
      QElapsedTimer clock;
      clock.start();
      calendar->setView(views[i].view);
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      window.repaint();
      switching[i].push_back(elapsedMs(clock));

      const QSize size = window.size() == QSize(1280, 720) ? QSize(1100, 650) : QSize(1280, 720);
      clock.restart();
      window.resize(size);
      // Until the calendar has its new size, laid out and painted.
      while (calendar->size() != size) {
        QApplication::processEvents();
      }
      // And the window's repaint for its new size, so that it is not counted in the next switch.
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      window.repaint();
      resizing[i].push_back(elapsedMs(clock));
    }
  }
  std::printf("%d tasks, %zu blocks in the week, %zu bars in the timeline\n", kTasks,
              calendar->weekView()->placed().size(), calendar->timeline()->placed().size());

  for (std::size_t i = 0; i < std::size(views); ++i) {
    const QByteArray to = QByteArray("switching to the ") + views[i].name + " view";
    const QByteArray in = QByteArray("resizing the window in the ") + views[i].name + " view";
    status |= reportAgainstGoal(to.constData(), switching[i], kFrameMs);
    status |= reportAgainstGoal(in.constData(), resizing[i], kFrameMs);
  }
  return status;
}

// Switches to the week view and back to the month `rounds` times; the times of each switch.
std::pair<std::vector<double>, std::vector<double>> weekAndBack(QWidget& window,
                                                                EventCalendar* calendar,
                                                                int rounds) {
  std::vector<double> toWeek;
  std::vector<double> toMonth;
  for (int round = 0; round < rounds; ++round) {
    for (auto [view, times] : {std::pair(EventCalendar::View::week, &toWeek),
                               std::pair(EventCalendar::View::month, &toMonth)}) {
      QElapsedTimer clock;
      clock.start();
      calendar->setView(view);
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      window.repaint();
      times->push_back(elapsedMs(clock));
    }
  }
  return {toWeek, toMonth};
}

// "/tasks" over the box's 20,000 tasks: three openings, then the week view and back.
int boxOfTasks(StepTimedApplication& app, const QString& home) {
  {
    auto box = task_record::openTaskBox();
    box->addAll(boxTasks());
    box->close();  // the first opening opens it
  }
  Services::instance().reset();
  Services::instance().put(benchService(home));
  bench::Openings openings;
  int status = 0;
  for (int round = 0; round < kOpenings; ++round) {
    bench::timeOpening(
        app, openings, QStringLiteral("/tasks"), round + 1, "20,000 tasks",
        [](Navigator& navigator) {
          auto* page = qobject_cast<TasksPageView*>(navigator.topPage());
          return page && page->calendar()->isVisible() &&
                 page->calendar()->appointments().size() == std::size_t{kBoxTasks} &&
                 !page->calendar()->itemWidgets().isEmpty();
        },
        [&](QWidget& window, Navigator& navigator, bool shown) {
          if (!shown || round + 1 != kOpenings) {
            return;
          }
          auto* page = qobject_cast<TasksPageView*>(navigator.topPage());
          const auto [toWeek, toMonth] = weekAndBack(window, page->calendar(), kRounds);
          status |= reportAgainstGoal("20,000 tasks: switching to the week view", toWeek, kFrameMs);
          status |= reportAgainstGoal("20,000 tasks: switching back to the month view", toMonth,
                                      kFrameMs);
        });
  }
  const bool pass =
      openings.judge("20,000 tasks: tasks shown",
                     "20,000 tasks: opening \"/tasks\", longest UI-thread stretch", kStretchMs);
  Services::instance().reset();
  vesko::Vesko().deleteBoxFromDisk(task_record::kBoxName);
  return status | (pass ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  StepTimedApplication application(argc, argv);
  AppTheme::install();
  QTemporaryDir home;
  vesko::Vesko().init(QDir(home.path()).filePath("Documents").toStdString());
  registerAppAdapters(vesko::Vesko());
  int status = 0;
  status |= monthOfTasks();
  status |= boxOfTasks(application, home.path());
  return status;
}
