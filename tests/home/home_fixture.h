#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

#include "await.h"
#include "control/home/home_page_con.h"
#include "control/notification/notification_con.h"
#include "model/db/drname_for_test.h"
#include "screen_actions.h"
#include "signin_fixture.h"
#include "vesko/vesko.h"
#include "view/home/home_page.h"

// Records topic requests in the order made: "+topic" subscribes, "-topic"
// unsubscribes.
class OrderedPush : public PushMessaging {
 public:
  QCoro::Task<> subscribeToTopic(QString topic) override {
    log->append("+" + topic);
    co_return;
  }
  QCoro::Task<> unsubscribeFromTopic(QString topic) override {
    log->append("-" + topic);
    co_return;
  }
  std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
};

// A signed-in representative of DemoPharma against the fake backend: the
// record store's boxes, a root navigator whose "/home" is the real home shell
// and whose other routes are plain screens that keep their arguments, and a
// shortened inbox delay. Every route change is recorded.
class HomeTest : public SignInTest {
 protected:
  static constexpr const char* kAnn = "/API/announcement/get_ann.php";
  static constexpr const char* kInbox = "/API/notification/fetch_notifications.php";
  static constexpr const char* kProfile = "/API/users/profile.php";
  static constexpr const char* kContact = "/API/contact/contactus.php";

  void SetUp() override {
    SignInTest::SetUp();
    TimeLimits::current().inboxFetchDelayMs = 50;
    auto push = std::make_unique<OrderedPush>();
    topics_ = push->log;
    PushMessaging::setInstance(std::move(push));
    auto& engine = vesko::Vesko();
    engine.init(QDir(home_.path()).filePath("Documents").toStdString());
    static bool registered = false;
    if (!registered) {
      engine.registerAdapter(std::make_shared<DrnameForTestAdapter>());
      registered = true;
    }
    engine.openBox<DrnameForTest>("MyBox");
    engine.openBox<std::string>("item");
    engine.openBox<vesko::Value>("notifications");
    signIn();
    delete navigator_;
    std::vector<RouteDef> routes{{"/home", [] { return new HomePage; }}};
    for (const char* name : kPlainRoutes) {
      routes.push_back({QString::fromLatin1(name), [] {
                          auto* page = new QWidget;
                          page->setProperty("arguments", Navigator::arguments());
                          return page;
                        }});
    }
    navigator_ = new Navigator(routes, 0, &host_);
    host_.resize(1100, 760);
    navigator_->resize(1100, 760);
    host_.show();
    QObject::connect(navigator_, &Navigator::routesChanged, navigator_,
                     [this] { routes_ << navigator_->routeNames(); });
    backend_.answerJson(kAnn, success(QJsonArray{}));
    backend_.answerJson(kInbox, success(QJsonArray{}));
  }

  void TearDown() override {
    // The inbox's fetches end here, not in the next test.
    if (auto inbox = Services::instance().find<NotificationController>()) {
      runFor(TimeLimits::current().inboxFetchDelayMs + 20);
      runUntil([&] { return !inbox->isLoading; });
    }
    navigator_->dispose();
    Services::instance().reset();
    // The pages and controllers go now, before the boxes they read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char* box : {"MyBox", "item", "notifications", "annous"}) {
      vesko::Vesko().deleteBoxFromDisk(box);
    }
    SignInTest::TearDown();
  }

  void signIn() { storeSignedInRepresentative(); }

  static QJsonObject success(const QJsonValue& data) {
    return QJsonObject{{"status", "success"}, {"data", data}};
  }
  static QJsonObject announcement(const QString& title,
                                  const QString& annFor,
                                  const QString& description = "text") {
    return QJsonObject{{"ann_id", 1},
                       {"ann_title", title},
                       {"ann_description", description},
                       {"ann_deadline", "2026-06-01"},
                       {"ann_select", "All"},
                       {"ann_for", annFor},
                       {"ann_by", "Karim Aziz"},
                       {"ann_timestamp", "2026-05-01 09:00:00"}};
  }

  // Opens the home shell and waits until its announcements have loaded.
  HomePage* openHome() {
    navigator_->startWith("/home");
    auto* page = qobject_cast<HomePage*>(navigator_->topPage());
    runUntil([&] { return announcementsSettled(con()); });
    return page;
  }

  // Home's announcements shown and no longer to be stored: fetched rows are stored once they
  // show, and the first-launch flag cleared with them.
  bool announcementsSettled(const std::shared_ptr<HomePageCon>& home) {
    auto& engine = vesko::Vesko();
    return home && !home->announcementsLoading() &&
           (prefs().getBool("isFirstLaunchApp") == false ||
            (engine.isBoxOpen("annous") &&
             engine.box<vesko::Value>("annous")->containsKey("annous")));
  }

  std::shared_ptr<HomePageCon> con() const { return Services::instance().find<HomePageCon>(); }

  // The widget of that object name on the top route, visible or not.
  template <class T>
  T* find(const QString& name) const {
    QWidget* top = navigator_->topPage();
    return top ? top->findChild<T*>(name) : nullptr;
  }

  // Clicks the dialog's button with that text; false when there is none.
  bool pressInDialog(const QString& text) { return pressDialogButton(navigator_, text); }

  QVariant topArguments() const {
    QWidget* top = navigator_->topPage();
    return top ? top->property("arguments") : QVariant();
  }

  static constexpr const char* kPlainRoutes[] = {"/NotificationPage",
                                                 "/dailyreportform",
                                                 "/QuickSearchResponseView",
                                                 "/AnnouncementDetailsPage",
                                                 "/SignIn",
                                                 "/AnnPageView",
                                                 "/AboutNew",
                                                 "/profile",
                                                 "/AdvanceSearchView",
                                                 "/DatabaseDetailsView",
                                                 "/SurveyRegionAdminView",
                                                 "/PlanStartView2",
                                                 "/NeedsRequsetView",
                                                 "/vacationview",
                                                 "/FeedbackStart",
                                                 "/AnalysisDetailsView",
                                                 "/gallerybycategories",
                                                 "/TaskAndNotesView",
                                                 "/items",
                                                 "/family",
                                                 "/MSLDashboard",
                                                 "/DrugStoreHome",
                                                 "/MiniDashbordView",
                                                 "/DashbordView"};

  // The stack after each route change, bottom first.
  QList<QStringList> routes_;
  std::shared_ptr<QStringList> topics_;
};
