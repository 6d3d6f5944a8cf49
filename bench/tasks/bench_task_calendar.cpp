// bench_task_calendar: the task calendar as the task screen builds it (its
// look, its cards with a delete button) over 500 tasks in this month, many of
// them overlapping, inside an open window in the application's theme.
//   - switching among the month, week, schedule and timeline-month views,
//     each switch with its layout and paint;
//   - resizing the window in each view, until the calendar has its new size,
//     with the layout and paint.
// Prints the median and the worst of each and exits 1 when a median is over
// one frame (16 ms).
#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>
#include <iterator>
#include <vector>

#include "../frame_goal.h"
#include "model/note_task/task_record.h"
#include "model/theme/apptheme.h"
#include "view/note_task/task_calendar.h"
#include "view/note_task/task_card.h"
#include "view/note_task/task_data_source.h"
#include "widgets/calendar_timeline_view.h"
#include "widgets/calendar_week_view.h"
#include "widgets/event_calendar.h"

namespace {

constexpr int kTasks = 500;
constexpr int kRounds = 40;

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

double elapsedMs(const QElapsedTimer& clock) {
  return clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  QApplication application(argc, argv);
  AppTheme::install();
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
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      window.repaint();
      resizing[i].push_back(elapsedMs(clock));
    }
  }
  std::printf("%d tasks, %zu blocks in the week, %zu bars in the timeline\n", kTasks,
              calendar->weekView()->placed().size(), calendar->timeline()->placed().size());

  int status = 0;
  for (std::size_t i = 0; i < std::size(views); ++i) {
    const QByteArray to = QByteArray("switching to the ") + views[i].name + " view";
    const QByteArray in = QByteArray("resizing the window in the ") + views[i].name + " view";
    status |= reportAgainstGoal(to.constData(), switching[i], kFrameMs);
    status |= reportAgainstGoal(in.constData(), resizing[i], kFrameMs);
  }
  return status;
}
