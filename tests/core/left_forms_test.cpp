// Every form whose save waits for something before it sends (the network
// time, the upload's probe, a user list, a picture conversion): left during
// that wait, it sends nothing; kept open, the same save goes out. So does
// home's load of the announcements, which asks the network time first.
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "control/annucement/ann_form_con.h"
#include "control/auth/sign_up_con.h"
#include "control/auth/update_info_con.h"
#include "control/crud.h"
#include "control/dashbord/dashbord_con.h"
#include "control/feedback/feedback_form_con.h"
#include "control/gallery/gallery_insert_con.h"
#include "control/gallery/gallery_update_con.h"
#include "control/home/home_page_con.h"
#include "control/msl/training_form_con.h"
#include "control/my_service.h"
#include "control/report/dailyreport_form_con.h"
#include "control/users/edit_profile_con.h"
#include "control/vacation/vacation_insert_con.h"
#include "model/db/drname_for_test.h"
#include "report_boxes.h"
#include "signin_fixture.h"
#include "state/async.h"
#include "state/file_picker.h"
#include "vesko/vesko.h"

namespace {

// What the save waits for before it sends.
enum class Wait { time, probe, userList, conversion };

// Used for the trace only. The switch has no default, so a compiler can warn when a new kind of
// wait lacks its name; the return after it covers values outside the enumeration.
const char* nameOf(Wait wait) {
  switch (wait) {
    case Wait::time:
      return "the network time";
    case Wait::probe:
      return "the upload's probe";
    case Wait::userList:
      return "the user list";
    case Wait::conversion:
      return "a conversion";
  }
  return "";
}

constexpr const char* kProbe = "/";
constexpr const char* kUsers = "/API/users/users.php";
// Long enough to leave a form in the middle of a wait. The limits set below come to 3 * 400 + 800
// = 2000 ms, so a held answer is late without ever running into a timeout.
constexpr int kDelayMs = 400;

// One save and the wait it is caught in. make, fill and save must name the same controller type,
// because the casts between them are unchecked.
struct LeftFormCase {
  const char* form;
  Wait wait;
  QString endpoint;  // where the save goes
  std::function<std::shared_ptr<Controller>()> make;
  // Fills the form so that its save passes its checks; holds a conversion.
  std::function<void(Controller&)> fill;
  // Takes the pointer by value, so the controller outlives its route for as long as the save is
  // suspended.
  std::function<QCoro::Task<>(std::shared_ptr<Controller>)> save;
  // Handed to the route on opening. The edits get their texts this way, which is why their fill
  // does little or nothing.
  QVariantMap arguments = {};
};

// Returns a factory and not a controller: the run that leaves and the run that stays each need a
// fresh one, made while its route is being built.
template <class T>
std::function<std::shared_ptr<Controller>()> made() {
  return [] { return Services::instance().put(std::make_shared<T>()); };
}

// An unchecked cast: it relies on the case's make having built exactly this type.
template <class T>
T& as(Controller& controller) {
  return static_cast<T&>(controller);
}

// The method is a template argument, so each instance is a plain function with no captures that
// could die during the wait. The pointer parameter lives in the coroutine's frame and keeps the
// controller alive.
template <class T, QCoro::Task<> (T::*save)()>
QCoro::Task<> saving(std::shared_ptr<Controller> controller) {
  // Goes through get() because std::shared_ptr has no operator for pointers to members.
  co_await (std::static_pointer_cast<T>(controller).get()->*save)();
}

// Runs a save to its end, whatever it ends with, and says when it has.
QCoro::Task<> finishing(QCoro::Task<> save, std::shared_ptr<bool> done) {
  // How the save ends does not matter here, only what it sent. Swallowing the exception lets done
  // be set on both paths, so the test's wait for it comes to an end.
  try {
    co_await std::move(save);
  } catch (...) {
  }
  *done = true;
}

class LeftFormsTest : public SignInTest {
 protected:
  // Sets up a navigator whose "/case" route builds the controller of the current case, with every
  // other screen a bare widget.
  void SetUp() override {
    SignInTest::SetUp();
    delete navigator_;
    // The scripted delays stay within a third of every limit.
    TimeLimits::current().sntpWaitMs = 3 * kDelayMs + 800;
    TimeLimits::current().probeMs = 3 * kDelayMs + 800;
    TimeLimits::current().requestSendMs = 3 * kDelayMs + 800;
    TimeLimits::current().requestReceiveMs = 3 * kDelayMs + 800;
    // Keeps the inbox's delayed fetch out of the time these runs take.
    TimeLimits::current().inboxFetchDelayMs = 60000;
    Services::instance().put(std::make_shared<Crud>());
    openReportBoxes(home_.path());
    vesko::Vesko().openBox<vesko::Value>("userBox");
    auto plain = [] { return new QWidget; };
    std::vector<RouteDef> routes{{"/case", [this] {
                                    // Looks up make_ on opening, so it has to be set before
                                    // "/case" is opened.
                                    made_ = make_();
                                    return new QWidget;
                                  }}};
    // Empty screens without controllers: wherever a finished save leads, the screen reached sends
    // no requests of its own.
    for (const char* name : {"/home", "/next", "/SignIn", "/OTPView", "/grid"}) {
      routes.push_back({name, plain});
    }
    navigator_ = new Navigator(std::move(routes), 0, &host_);
    navigator_->resize(800, 600);
    navigator_->startWith("/home");
    // The picker's answers are static and would otherwise carry over from an earlier test.
    FilePicker::clearAnswers();
  }

  void TearDown() override {
    // Routes and their controllers go first, and the short run after it lets pending work finish
    // before the boxes are deleted.
    navigator_->dispose();
    runFor(20);
    deleteReportBoxes();
    vesko::Vesko().deleteBoxFromDisk("userBox");
    // SetUp opens no box of this name; it is removed here so that nothing a run stored in it
    // reaches the next test.
    vesko::Vesko().deleteBoxFromDisk("annous");
    SignInTest::TearDown();
  }

  // A file of the test for an upload, with its stream open.
  PickedFile file(const QString& name) {
    // The format is given to save() explicitly, so the file holds PNG data whatever its name says:
    // "leaflet.pdf" is written as an 8 by 8 picture too.
    const QString path = QDir(files_.path()).filePath(name);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // EXPECT and not ASSERT, which can only be used in functions that return void.
    EXPECT_TRUE(image.save(path, "PNG"));
    return FilePicker::describe(path, true);
  }

  static DrnameForTest doctor() {
    DrnameForTest d;
    d.setSurveyId("12");
    d.setSurveyName("Dr. Yasmin Fadhel");
    d.setSurveyPharmacy("Al-Zubair Pharmacy");
    d.setSurveyRegion("Al-Ashar");
    d.setSurveyClass("A");
    d.setSurveySpeciality("Cardiology");
    d.setSurveyZone("البصرة");
    return d;
  }

  // Holds the request the save waits for, or the conversion, and says when
  // the save is waiting.
  void holdTheWait(const LeftFormCase& c) {
    // Must run before the save starts, and after the quick answers are set, since it overrides one
    // of them. A conversion needs nothing here: the form's own isConverting flag, set by the fill,
    // holds the save.
    switch (c.wait) {
      case Wait::time:
        sntp_.setDelayMs(kDelayMs);
        break;
      case Wait::probe:
        backend_.answer(kProbe, {.status = 200, .body = "", .delayMs = kDelayMs});
        break;
      case Wait::userList:
        // The same body as the quick answer; only the delay differs.
        backend_.answer(kUsers, {.body = usersAnswer(), .delayMs = kDelayMs});
        break;
      case Wait::conversion:
        break;
    }
  }

  bool waiting(const LeftFormCase& c, int timesAsked) {
    switch (c.wait) {
      case Wait::time:
        // The time server's count is not reset between runs, so the test looks for growth over the
        // count taken before the save. The backend's requests are cleared after each run, so there
        // one request is proof enough.
        return runUntil([&] { return sntp_.requestsSeen() > timesAsked; });
      case Wait::probe:
        return runUntil([&] { return !backend_.requestsTo(kProbe).isEmpty(); });
      case Wait::userList:
        return runUntil([&] { return !backend_.requestsTo(kUsers).isEmpty(); });
      case Wait::conversion:
        // A conversion leaves no request to look for. The pause gives a save that wrongly did not
        // wait the time to send, which the next check would notice.
        runFor(50);
        return true;
    }
    return false;
  }

  // The one user has the name that the edited announcement is addressed to.
  static QByteArray usersAnswer() {
    const QJsonArray rows{QJsonObject{{"users_id", 41},
                                      {"users_name", "Ali Hassan"},
                                      {"users_zone", "البصرة"},
                                      {"users_position", "Medical Rep."}}};
    return QJsonDocument(QJsonObject{{"status", "success"}, {"data", rows}}).toJson();
  }

  std::function<std::shared_ptr<Controller>()> make_;
  std::shared_ptr<Controller> made_;
  QTemporaryDir files_;
};

// Sixteen cases, each left and kept open, make thirty-two runs. The kept one shows that the form
// was filled well enough to be sent, so silence in the other comes from leaving and not from a
// failed check.
TEST_F(LeftFormsTest, ASaveWhoseFormWentDuringItsWaitSendsNothing) {
  const QVariantMap kGalleryItem{{"id", "5"},
                                 {"name", "Cardiolol"},
                                 {"sci", "Bisoprolol"},
                                 {"category", "Cardiology"},
                                 {"description", "Tablets"}};
  // Shared by two cases that differ only in which wait is held: the network time or the upload's
  // probe.
  const auto galleryNew = [this](Controller& c) {
    auto& form = as<GalleryInsertCon>(c);
    form.name.setText("Cardiolol");
    form.sci.setText("Bisoprolol");
    form.category.setText("Cardiology");
    form.description.setText("Tablets");
    form.document = file("leaflet.pdf");
    form.picture = file("pack.png");
  };
  // Builds the fill for both feedback cases. With converting set, the save stays suspended until
  // the test clears the flag and calls update().
  const auto feedback = [](bool converting) {
    return [converting](Controller& c) {
      auto& form = as<FeedbackFormCon>(c);
      form.category.setText("Doctor Complaining");
      form.message.setText("Shelves");
      form.isConverting = converting;
    };
  };
  const QList<LeftFormCase> cases{
      {"report: a visit", Wait::time, "/API/report/new_dailyreport_insert.php",
       [] { return Services::instance().put(std::make_shared<DailyReporFormtCon>()); },
       [](Controller& c) {
         auto& form = as<DailyReporFormtCon>(c);
         form.chooseDoctor(doctor());
         form.fieldDate.setText("2026-3-7");
         // The item comes before the response, whose index 0 refers to the one item chosen here.
         form.chooseItems({"Cardiolol 50 mg"});
         form.chooseResponse(0, "Positive");
         form.chooseCompanions({"Alone"});
         form.note.setText("Asked for samples");
       },
       saving<DailyReporFormtCon, &DailyReporFormtCon::submitReport>},
      {"MSL: a training", Wait::time, "/API/msl/training_insert.php", made<TrainingFormCon>(),
       [](Controller& c) {
         auto& form = as<TrainingFormCon>(c);
         form.date.setText("2026-03-07");
         form.chooseTrainee({{"id", "41"}, {"name", "Ali Hassan"}, {"zone", "البصرة"}});
         form.chooseProducts({"Cardiolol 50 mg"});
         form.kinds.setText("Training");
       },
       saving<TrainingFormCon, &TrainingFormCon::enterData>},
      {"leave: a request", Wait::time, "/API/vacation/vacationinsert.php",
       made<VacationInsertCon>(),
       [](Controller& c) {
         auto& form = as<VacationInsertCon>(c);
         // The number of days fits the dates below: 3 and 4 May, both counted, are two days.
         form.days->setText("2");
         form.from->setText("2026-05-03");
         form.to->setText("2026-05-04");
         form.reasonController->setText("Family");
         form.leaderIds = {"3"};
       },
       saving<VacationInsertCon, &VacationInsertCon::addVacation>},
      {"announcements: a new one", Wait::time, "/API/announcement/insert_ann.php",
       made<AnnFormCon>(),
       [](Controller& c) {
         auto& form = as<AnnFormCon>(c);
         form.chooseTitle("Offer");
         form.description->setText("Samples arrive on Sunday");
         form.deadline->setText("2026-06-01");
         form.chooseWhom("All");
       },
       saving<AnnFormCon, &AnnFormCon::addAnnoucement>},
      {"announcements: an edit to named users",
       Wait::userList,
       "/API/announcement/update_ann.php",
       made<AnnFormCon>(),
       [](Controller&) {},
       saving<AnnFormCon, &AnnFormCon::addAnnoucement>,
       {{"isEdit", true},
        {"announcement", QVariantMap{{"id", "12"},
                                     {"title", "Offer"},
                                     {"select", "To Name"},
                                     {"description", "Old text"},
                                     {"deadline", "2026-06-01"},
                                     {"for", "15, Ali Hassan"}}}}},
      {"feedback: a new one", Wait::time, "/API/feedback/feedback_insert.php",
       made<FeedbackFormCon>(), feedback(false),
       saving<FeedbackFormCon, &FeedbackFormCon::insertFeedback>},
      {"feedback: a new one while its pictures are converted", Wait::conversion,
       "/API/feedback/feedback_insert.php", made<FeedbackFormCon>(), feedback(true),
       saving<FeedbackFormCon, &FeedbackFormCon::insertFeedback>},
      {"gallery: a new item", Wait::time, "/API/gallery/galleryinsert.php",
       made<GalleryInsertCon>(), galleryNew,
       saving<GalleryInsertCon, &GalleryInsertCon::insertFunction>},
      {"gallery: a new item, probing", Wait::probe, "/API/gallery/galleryinsert.php",
       made<GalleryInsertCon>(), galleryNew,
       saving<GalleryInsertCon, &GalleryInsertCon::insertFunction>},
      {"gallery: an item's new picture", Wait::probe, "/API/gallery/galleryupdate.php",
       made<GalleryUpdateCon>(),
       [this](Controller& c) { as<GalleryUpdateCon>(c).picture = file("pack.png"); },
       saving<GalleryUpdateCon, &GalleryUpdateCon::insertFunctionCondition>, kGalleryItem},
      {"gallery: an item's new texts", Wait::time, "/API/gallery/galleryupdate.php",
       made<GalleryUpdateCon>(), [](Controller&) {},  // the texts it was opened with
       saving<GalleryUpdateCon, &GalleryUpdateCon::insertFunctionCondition>, kGalleryItem},
      {"profile: the edit with a picture", Wait::probe, "/API/users/profileedit.php",
       made<EditProfileCon>(),
       [this](Controller& c) {
         auto& form = as<EditProfileCon>(c);
         form.username->setText("رنا حسين حداد");
         form.birth->setText("1990-1-1");
         form.hiring->setText("2015-1-1");
         form.adress->setText("البصرة");
         form.phone->setText("07700000001");
         // The picture turns the edit into an upload, and with it comes the probe this case holds
         // back.
         form.image = file("face.png");
       },
       saving<EditProfileCon, &EditProfileCon::updateProfile>},
      {"accounts: the personal information", Wait::probe, "/API/auth/update_info.php",
       made<UpdateInfoCon>(),
       [this](Controller& c) {
         auto& form = as<UpdateInfoCon>(c);
         form.username->setText("رنا حسين حداد");
         form.birth->setText("1990-1-1");
         form.hiring->setText("2015-1-1");
         form.zone->setText("البصرة");
         form.adress->setText("البصرة");
         form.phone->setText("07700000001");
         form.password->setText("Secret-2026");
         // Repeats the password above, so that the two fields agree.
         form.conpassword->setText("Secret-2026");
         form.image = file("face.png");
       },
       saving<UpdateInfoCon, &UpdateInfoCon::signUpFunction>},
      {"accounts: sign-up", Wait::time, "/API/auth/signup.php", made<SignUpCon>(),
       [](Controller& c) {
         auto& form = as<SignUpCon>(c);
         form.email->setText("new.rep@kestalon.demo");
         form.password->setText("Secret-2026");
         form.conpassword->setText("Secret-2026");
       },
       saving<SignUpCon, &SignUpCon::signUpFunction>},
      {"home: the announcements",
       Wait::time,
       "/API/announcement/get_ann.php",
       [] {
         // Its own start reads only the box: the case's load is the one held.
         myService().prefs().setBool("isFirstLaunchApp", false);
         return Services::instance().put(std::make_shared<HomePageCon>());
       },
       [](Controller&) {},
       [](std::shared_ptr<Controller> c) -> QCoro::Task<> {
         co_await std::static_pointer_cast<HomePageCon>(c)->getAnnous(true);
       }},
      {"admin: a new user",
       Wait::time,
       "/API/users/addNewUser.php",
       made<DashbordCon>(),
       [](Controller& c) { as<DashbordCon>(c).newUserEmail->setText("new.rep@kestalon.demo"); },
       saving<DashbordCon, &DashbordCon::addNewUser>},
  };
  const QJsonObject ok{{"status", "success"}};
  backend_.answerJson("/API/dashbord/dashbord.php",
                      QJsonObject{{"status", "success"}, {"data", QJsonArray{}}});
  backend_.answerJson("/API/notification/send_notfication.php", ok);
  // A kept form goes on after its wait, so requests on the way to its save need an answer as well,
  // not only the save.
  backend_.answerJson(
      "/API/report/calculatesequence.php",
      QJsonObject{{"status", "success"}, {"data", QJsonArray{QJsonObject{{"COUNT(*)", 0}}}}});
  for (const LeftFormCase& c : cases) {
    for (const bool leave : {true, false}) {
      SCOPED_TRACE(std::string(c.form) + ", " + nameOf(c.wait) +
                   (leave ? ", left" : ", kept open"));
      storeSignedInRepresentative();
      // Empties the box between runs, so that users kept from an earlier run cannot spare the
      // request this run means to hold.
      vesko::Vesko().box<vesko::Value>("userBox")->clear();
      // Goes back to quick answers first, then holds one again below. In the other order the hold
      // would be undone, and without this step a delay from the previous case would remain.
      backend_.answer(kProbe, {.status = 200, .body = ""});
      backend_.answer(kUsers, {.body = usersAnswer()});
      backend_.answerJson(c.endpoint, ok);
      sntp_.setDelayMs(0);
      holdTheWait(c);
      navigator_->replaceAll("/home");
      make_ = c.make;
      detach(navigator_->open("/case", c.arguments));
      std::shared_ptr<Controller> controller = made_;
      ASSERT_TRUE(controller && controller->isLive());
      // Comes after opening, because the controller exists only once the route has been built.
      c.fill(*controller);
      runFor(50);  // the loads the form starts by itself
      // Counted after the form's own loads, so a time request from those is not taken for the
      // save's.
      const int timesAsked = sntp_.requestsSeen();
      auto done = std::make_shared<bool>(false);
      detach(finishing(c.save(controller), done));
      ASSERT_TRUE(waiting(c, timesAsked));
      // Makes sure the save is really suspended; had it been sent already, leaving now would prove
      // nothing.
      ASSERT_TRUE(backend_.requestsTo(c.endpoint).isEmpty()) << "sent before its wait ended";
      if (leave) {
        navigator_->replaceAll("/next");
        ASSERT_FALSE(controller->isLive());
      }
      // Ends the conversion after the user has left, so the save resumes on a controller that is
      // no longer live. update() is the signal that lets it look at the flag again.
      if (c.wait == Wait::conversion) {
        as<FeedbackFormCon>(*controller).isConverting = false;
        controller->update();
      }
      // Its notices and dialogs included.
      ASSERT_TRUE(runUntil([&] { return *done; }));
      if (leave) {
        // The save has ended, but a request set off by it could still be on its way; another full
        // delay gives it time to show.
        runFor(kDelayMs);
        runUntil([&] { return !backend_.busy(); });
        EXPECT_TRUE(backend_.requestsTo(c.endpoint).isEmpty());
        EXPECT_EQ(navigator_->routeNames(), QStringList{"/next"});
        EXPECT_FALSE(navigator_->isDialogOnTop());
      } else {
        EXPECT_FALSE(backend_.requestsTo(c.endpoint).isEmpty())
            << "the form is filled so that its save goes out";
        // Lets the rest of the sent save finish, so that its later requests do not land in the
        // next run.
        runUntil([&] { return !backend_.busy(); });
      }
      // Without this the next run would find this run's probe or user list request and believe its
      // own save was already waiting.
      backend_.clearRequests();
      OverlayHost::instance().clear();
    }
  }
}

}  // namespace
