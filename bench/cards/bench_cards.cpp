// The screens whose cards come from a long answer or box, each at 20,000 rows, on the
// application's own routes against the fake backend (on a thread of its own) in an open window:
// the invoice check, the home carousel, the notes grid, the own profile and the invoice list.
// For each, three openings, each timed from the request (or the opening, for the notes' box) to
// the end of the first paint of a card of the list, with the longest stretch of the UI thread
// meanwhile, the widgets the card list holds and how far the opening raised the peak memory. Goals,
// side by side: median under 100 ms, longest stretch under 50 ms, widgets under 300, memory rise
// under 64 MiB.
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../bench_service.h"
#include "../frame_goal.h"
#include "../goal_line.h"
#include "../loop_stretches.h"
#include "../peak_memory.h"
#include "../server_thread.h"
#include "../shown_rows.h"
#include "control/crud.h"
#include "control/drug_store/check_invoice_con.h"
#include "control/notes_and_task/note_controller.h"
#include "model/db/vesko_startup.h"
#include "model/theme/apptheme.h"
#include "routes.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "state/services.h"
#include "vesko/vesko.h"
#include "view/drug_store/check_invoice_view.h"
#include "view/note_task/note_card.h"
#include "wait.h"
#include "widgets/card_list.h"

namespace {

constexpr int kRows = 20000;
constexpr int kRounds = 3;
constexpr double kFirstCardsMs = 100;
constexpr double kStretchMs = 50;
constexpr int kWidgets = 300;
constexpr double kMemoryMiB = 64;

QJsonObject success(const QJsonArray& rows) {
  return QJsonObject{{"status", "success"}, {"data", rows}};
}

QJsonObject invoiceRow(int id) {
  return QJsonObject{
      {"invoice_id", id},
      {"invoice_timestamp", "2026-01-05 10:00:00"},
      {"invoice_pharmacy_id", 11},
      {"invoice_pharmacy", QString("Pharmacy %1").arg(id)},
      {"invoice_drugstore_name", QString("Store A-%1").arg(id % 40)},
      {"invoice_date_range", QJsonValue::Null},
      {"invoice_drugstore_id", "1"},
      {"invoice_general_bounce", 10},
      {"invoice_items", id % 3 ? "Alpha: 10+1" : "Alpha: 10+1, Beta: 4+0, Gamma: 2+0"},
      {"invoice_by", "Hassan Jaber"},
      {"invoice_by_id", 21},
      {"invoice_notes", id % 5 ? "" : "Two boxes short"},
      {"invoice_approve1", "Pending"},
      {"invoice_approve2", "Pending"},
      {"invoice_image", QString("invoice_%1.pdf").arg(id)},
      {"invoice_image_arrival", "2026-01-05 10:01:00"},
      {"pharmacy_zone", "Basra"},
      {"pharmacy_region", "Al-Ashar"},
      {"pharmacy_name", QString("Pharmacy %1").arg(id)},
      {"pharmacy_no", "07800000001"},
      {"pharmacy_adress", "Al-Ashar main street"}};
}

QJsonObject userRow(int i) {
  return QJsonObject{{"users_id", 15},
                     {"users_name", QString("User %1").arg(i)},
                     {"users_position", "Medical Rep."},
                     {"users_email", "rep@kestalon.demo"},
                     {"users_zone", "Basra"},
                     {"users_adress", "Basra"},
                     {"users_birth", "1990-1-1"},
                     {"users_hiring", "2019-9-1"},
                     {"users_phone", "07800000001"},
                     {"users_creation", "2019-09-01 09:12:44"},
                     {"users_image", ""}};
}

QJsonObject announcementRow(int i) {
  return QJsonObject{{"ann_id", i},
                     {"ann_title", "Offer"},
                     {"ann_description", QString("Samples for region %1").arg(i)},
                     {"ann_deadline", "2099-06-01"},
                     {"ann_select", "All"},
                     {"ann_for", "9, All"},
                     {"ann_by", "Karim Aziz"},
                     {"ann_timestamp", "2026-05-01 09:00:00"}};
}

QJsonObject feedbackRow(int i) {
  return QJsonObject{{"feedback_id", i},
                     {"feedback_timestamp", "2026-11-02 09:15:00"},
                     {"feedback_categories", "Doctor Complaining"},
                     {"feedback_message", i % 4 ? QString("The new pack is missing")
                                                : QString("The new pack is missing. ").repeated(8)},
                     {"feedback_attachment", ""},
                     {"feedback_by", "Rana"},
                     {"feedback_by_id", 15},
                     {"feedback_like", 1},
                     {"feedback_like_by", "Omar Saleh"}};
}

QJsonObject galleryRow(int i) {
  return QJsonObject{
      {"gallery_id", i},
      {"gallery_name", QString("Cardiomax %1").arg(i)},
      {"gallery_sci", "Bisoprolol"},
      {"gallery_categories", "Cardiovascular Medications"},
      {"gallery_description", i % 3 ? QString("Aid") : QString("Aid. ").repeated(30)},
      {"gallery_image", ""},
      {"gallery_file", "c.pdf"},
      {"gallery_by", "Omar"},
      {"gallery_date", "2026-10-05 10:30:00"}};
}

template <class Row>
QByteArray answerOf(Row row) {
  QJsonArray rows;
  for (int i = kRows; i > 0; --i) {
    rows.append(row(i));
  }
  return QJsonDocument(success(rows)).toJson(QJsonDocument::Compact);
}

// One screen: its route, what its backend answers, what starts its load once the route is
// open (nothing when opening does), the card list that shows the rows, a text of the first
// row it shows and, for cards that paint their texts, their reader. Every screen shows all
// kRows rows of its answer or box.
struct Case {
  const char* name;
  const char* route;
  std::vector<std::pair<QString, QByteArray>> answers;
  std::function<void(QWidget* screen)> start;
  const char* listName;
  QString firstRowText;
  std::function<QStringList(QWidget* screen)> paintedTexts = {};
};

// The texts the note cards in view paint.
QStringList noteTexts(QWidget* screen) {
  QStringList texts;
  for (const NoteCard* card : screen->findChildren<NoteCard*>()) {
    if (card->isVisible()) {
      texts << card->shownTexts();
    }
  }
  return texts;
}

// Notes a paint of a card of the list named `listName` while the list is shown with rows: the
// first cards are painted once the event that painted one has ended.
class CardPaints : public QObject {
 public:
  explicit CardPaints(const char* listName) : listName_(QString::fromLatin1(listName)) {}
  bool painted() const { return painted_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (painted_ || event->type() != QEvent::Paint || !watched->isWidgetType()) {
      return false;
    }
    for (auto* widget = static_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
      QWidget* viewport = widget->parentWidget();
      auto* list = viewport ? qobject_cast<CardList*>(viewport->parentWidget()) : nullptr;
      if (list && list->viewport() == viewport && list->objectName() == listName_) {
        painted_ = list->isVisible() && list->count() > 0 && list->rowOfCard(widget) >= 0;
        break;
      }
    }
    return false;
  }

 private:
  QString listName_;
  bool painted_ = false;
};

struct Outcome {
  std::vector<double> firstCards;
  double longest = 0;
  QString longestWhat;
  qsizetype widgets = 0;
  double riseMiB = 0;
  bool shown = true;
  bool rowShown = true;  // the first row's text, not a placeholder's
  int rows = kRows;      // the fewest rows the list held
};

class Bench {
 public:
  Bench(StepTimedApplication& app, const QString& home) : app_(app), home_(home) {}

  Outcome run(const Case& c) {
    Outcome outcome;
    server_.run([&] {
      for (const auto& [path, body] : c.answers) {
        server_.backend().answer(path, {.body = body});
      }
    });
    for (int round = 0; round < kRounds; ++round) {
      setUp();
      QWidget window;
      window.resize(1100, 700);
      OverlayHost::instance().setHost(&window);
      auto* navigator = new Navigator(appRoutes(), 0, &window);
      navigator->resize(window.size());
      window.show();
      runFor(20);
      resetPeak();
      const qint64 before = statusKb("VmRSS:");
      QElapsedTimer clock;
      app_.startWatch();
      clock.start();
      navigator->startWith(QString::fromLatin1(c.route));
      QWidget* screen = navigator->topPage();
      if (c.start) {
        // The route's slide is no part of the answer's way to the cards.
        app_.stopWatch();
        runFor(400);
        app_.startWatch();
        clock.start();
        c.start(screen);
      }
      CardPaints paints(c.listName);
      app_.installEventFilter(&paints);
      double paintedAt = -1;
      app_.setAfterEvent([&] {
        if (paintedAt < 0 && paints.painted()) {
          paintedAt = clock.nsecsElapsed() / 1e6;
        }
      });
      CardList* list = nullptr;
      const bool shown = runUntil(
          [&] {
            list = screen->findChild<CardList*>(QString::fromLatin1(c.listName));
            return paintedAt >= 0;
          },
          20000);
      app_.setAfterEvent({});
      app_.removeEventFilter(&paints);
      if (!shown) {
        std::printf("%s: no cards painted; the list %s, %d rows, %s, first %d, %dx%d\n", c.name,
                    list ? "made" : "missing", list ? list->count() : 0,
                    list && list->isVisible() ? "shown" : "hidden",
                    list ? list->rowsWithCards().first : -2, list ? list->width() : 0,
                    list ? list->height() : 0);
      }
      outcome.firstCards.push_back(paintedAt);
      app_.stopWatch();
      const QStringList texts =
          bench::shownTexts(screen) + (c.paintedTexts ? c.paintedTexts(screen) : QStringList());
      if (!bench::showsText(texts, c.firstRowText)) {
        outcome.rowShown = false;
        std::printf("%s: \"%s\" not shown; it shows: %s\n", c.name, qPrintable(c.firstRowText),
                    qPrintable(texts.mid(0, 12).join(" | ")));
      }
      outcome.rows = std::min(outcome.rows, list ? list->count() : 0);
      std::printf("%s, opening %d: %.1f ms to the first cards, longest stretch %.1f ms (%s)\n",
                  c.name, round + 1, outcome.firstCards.back(), app_.longestMs(),
                  qPrintable(app_.longestWhat()));
      std::fflush(stdout);
      outcome.shown = outcome.shown && shown;
      if (app_.longestMs() > outcome.longest) {
        outcome.longest = app_.longestMs();
        outcome.longestWhat = app_.longestWhat();
      }
      const qint64 peak = statusKb("VmHWM:");
      outcome.riseMiB = std::max(outcome.riseMiB, (peak - before) / 1024.0);
      if (list) {
        // Scrolled from end to end as well: the widgets stay as few.
        QScrollBar* bar = list->verticalScrollBar();
        for (const double at : {0.5, 1.0, 1.0}) {
          bar->setValue(static_cast<int>(at * bar->maximum()));
          runFor(5);
          outcome.widgets = std::max(outcome.widgets, list->findChildren<QWidget*>().size());
        }
      }
      delete navigator;
      OverlayHost::instance().setHost(nullptr);
      Services::instance().reset();
      runFor(20);
    }
    return outcome;
  }

 private:
  void setUp() {
    Services::instance().reset();
    auto service = benchService(home_);
    service->sharedPreferences->setString("id", "7");
    service->sharedPreferences->setString("username", "Omar Saleh");
    service->sharedPreferences->setString("company", "DemoPharma");
    service->sharedPreferences->setString("rule", "0");
    service->sharedPreferences->setString("zone", "Basra");
    service->sharedPreferences->setBool("isFirstLaunchApp", true);
    Services::instance().put(service);
    Services::instance().put(std::make_shared<Crud>());
    DeploymentSettings::instance().setApiBase(server_.backend().baseUrl());
  }

  StepTimedApplication& app_;
  QString home_;
  bench::ServerThread server_;
};

bool judge(const Case& c, const Outcome& o) {
  const std::string name = c.name;
  std::printf("%s: longest stretch in %s\n", c.name, qPrintable(o.longestWhat));
  bool pass =
      bench::printGoal(name + ": first cards shown", o.shown ? "yes" : "no", "yes", o.shown);
  // Cards of something else (a placeholder, a failure's) would be timed as the answer's.
  pass &= bench::printRowShown(name, o.rowShown, c.firstRowText);
  pass &= bench::printGoal(name + ": rows in the list", std::to_string(o.rows),
                           std::to_string(kRows), o.rows == kRows);
  pass &= bench::printTimeGoal(name + ": request to first painted cards, median",
                               bench::median(o.firstCards), kFirstCardsMs);
  pass &= bench::printTimeGoal(name + ": longest UI-thread stretch", o.longest, kStretchMs);
  pass &= bench::printGoal(name + ": widgets of the list", std::to_string(o.widgets),
                           bench::format("< %d", kWidgets), o.widgets < kWidgets);
  pass &= bench::printGoal(name + ": peak memory rise", bench::format("%.1f MiB", o.riseMiB),
                           bench::format("< %.0f MiB", kMemoryMiB), o.riseMiB < kMemoryMiB);
  return pass;
}

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  StepTimedApplication app(argc, argv);
  AppTheme::install();
  QTemporaryDir home;
  vesko::Vesko().init(QDir(home.path()).filePath("Documents").toStdString());
  registerAppAdapters(vesko::Vesko());
  {
    // The notes' box, filled before any opening.
    auto box = NoteController::openNoteBox();
    for (int i = 0; i < kRows; ++i) {
      auto note = NoteController::newNote("note");
      note->title = "Note " + std::to_string(i);
      note->content = std::string(static_cast<std::size_t>(i % 7) * 40, 'w');
      note->date = vesko::DateTime(1'770'000'000'000 + i * 60'000LL);
      box->put(vesko::Key(*note->noteId), note);
    }
  }
  const std::vector<Case> cases{
      {"invoice check",
       "/CheckInvoiceView",
       {{"/API/drug_store/new_check_invoice.php", answerOf(&invoiceRow)}},
       [](QWidget* screen) {
         auto controller = static_cast<CheckInvoiceView*>(screen)->controller();
         controller->updateForm(QStringLiteral("Invoice ID"));
         controller->invoiceIdController.setText(QStringLiteral("41"));
         detach(controller->checkInvoice());
       },
       "checkInvoiceScroll",
       "Pharmacy 20000"},
      {"home carousel",
       "/home",
       {{"/API/announcement/get_ann.php", answerOf(&announcementRow)}},
       {},
       "carouselViewport",
       "Samples for region 20000"},
      {"notes grid", "/NotesScreen", {}, {}, "notesScroll", "Note 19999", &noteTexts},
      {"own profile",
       "/profile",
       {{"/API/users/profile.php", answerOf(&userRow)}},
       {},
       "profileList",
       "User 20000"},
      {"invoice list",
       "/InvoicesView",
       {{"/API/drug_store/invoices_data.php", answerOf(&invoiceRow)}},
       {},
       "invoices",
       "Pharmacy 20000"},
      {"feedback list",
       "/FeedbackView",
       {{"/API/feedback/feedback_view.php", answerOf(&feedbackRow)}},
       {},
       "feedbackList",
       "The new pack is missing"},
      {"own feedback list",
       "/FeedbackUserView",
       {{"/API/feedback/feedback_view_user.php", answerOf(&feedbackRow)}},
       {},
       "feedbackList",
       "The new pack is missing"},
      {"gallery items",
       "/galleryitem",
       {{"/API/gallery/galleryitemview.php", answerOf(&galleryRow)}},
       {},
       "galleryItems",
       "Cardiomax 20000"},
  };
  Bench bench(app, home.path());
  bool pass = true;
  // A word on the command line runs only the screens whose names hold it.
  const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  for (const Case& c : cases) {
    if (!QString::fromLatin1(c.name).contains(only)) {
      continue;
    }
    pass &= judge(c, bench.run(c));
  }
  vesko::Vesko().deleteBoxFromDisk("noteBox");
  return pass ? 0 : 1;
}
