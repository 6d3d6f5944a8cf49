// Answers that cannot be read, against the operations a user meets them in:
// each ends with its message (snackbar operations) or its failure status
// (status-view operations), leaves no loading state up, shows none of the
// answer's text and changes nothing else.
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>

#include "control/auth/sign_in_con.h"
#include "control/cache/shared_caches.h"
#include "control/crud_error.h"
#include "control/report/dailyreport_form_con.h"
#include "control/report/mrdailyreportbydatecon.h"
#include "control/survey/surveydatailcon.h"
#include "report_boxes.h"
#include "signin_fixture.h"
#include "state/async.h"

// Named: the area's tests share unity files, whose anonymous namespaces merge.
namespace unreadable_answers {

const char kUnexpectedText[] = "An unexpected error occurred. Please try again later.";
const char kSignIn[] = "/API/auth/new_sign_in.php";
const char kInsert[] = "/API/report/new_dailyreport_insert.php";
const char kDelete[] = "/API/report/deletereport.php";
const char kReports[] = "/API/report/data_by_id.php";
const char kDoctorDelete[] = "/API/survey/surveydelete.php";
const char kDoctors[] = "/API/survey/surveydetails.php";

enum class Answer { notJson, listForMap, htmlPage, overLimit };
enum class Op { signIn, reportInsert, reportDelete, doctorDelete, reportList };

// One cell of the table of operations and answers. The name points into strings held by cases(),
// so a Case can be copied freely but owns no text.
struct Case {
  const char* name;
  Op op;
  Answer answer;
};

// The body the backend sends for each kind of unreadable answer; a marker
// in each shows whether any of it reached the screen.
FakeBackend::Answer unreadable(Answer kind) {
  FakeBackend::Answer scripted;
  switch (kind) {
    case Answer::notJson:
      scripted.body = R"({"status":"success","data":[MARKER)";
      break;
    case Answer::listForMap:
      // Valid JSON that would pass for success, were its map not wrapped in a list.
      scripted.body = R"([{"status":"success","data":[],"MARKER":1}])";
      break;
    case Answer::htmlPage:
      scripted.body = "<html><body><h1>502 MARKER</h1></body></html>";
      scripted.contentType = "text/html";
      break;
    case Answer::overLimit:
      // A whole, valid answer, only larger than the (lowered) limit.
      scripted.body = R"({"status":"success","MARKER":")" + QByteArray(64 * 1024, 'x') + R"("})";
      break;
  }
  return scripted;
}

class UnreadableAnswers : public SignInTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    SignInTest::SetUp();
    // 16 KiB refuses the overLimit body with its 64 KiB of filler and leaves room for the other
    // answers, so size alone decides that case.
    AnswerLimits::current().formPostBytes = 16 * 1024;
    openReportBoxes(home_.path());
    // Empty lists for the loads that the grid and the table do on their own. The test replaces the
    // answer of the one endpoint it tries, so for a delete the list request still succeeds.
    backend_.answerJson(kReports, QJsonObject{{"status", "success"}, {"data", QJsonArray{}}});
    backend_.answerJson(kDoctors, QJsonObject{{"status", "success"}, {"data", QJsonArray{}}});
  }

  void TearDown() override {
    // The pages go before the boxes, and the base fixture last, as it was set up first.
    navigator_->dispose();
    deleteReportBoxes();
    SignInTest::TearDown();
  }

  // The signIn operation does not call this: its checks take a missing id as the sign that nobody
  // was signed in.
  void signedIn() {
    prefs().setString("id", "1");
    prefs().setString("username", "Rana Haddad");
    prefs().setString("company", "DemoPharma");
    prefs().setString("zone", "البصرة");
  }

  // Runs the operation; "ended" unless it threw or did not end in time.
  QString run(Op op) {
    switch (op) {
      case Op::signIn: {
        navigator_->startWith("/SignIn");
        for (const auto& [field, text] :
             {std::pair{"email", "rep@kestalon.demo"}, std::pair{"password", "Secret-123"}}) {
          auto* edit = navigator_->topPage()->findChild<QLineEdit*>(field);
          EXPECT_NE(edit, nullptr);
          QTest::keyClicks(edit, text);
        }
        return outcome(Services::instance().find<SignInCon>()->signIn());
      }
      case Op::reportInsert: {
        signedIn();
        auto form = Services::instance().put(std::make_shared<DailyReporFormtCon>());
        // Date, item and response are filled in so that the form has a report to send; the answer
        // under test matters only once the request goes out.
        form->fieldDate.setText("2026-1-5");
        form->chooseItems({"Atorvex 20 mg"});
        form->chooseResponse(0, "Positive");
        const QString result = outcome(form->submitReport());
        Services::instance().remove<DailyReporFormtCon>();
        return result;
      }
      case Op::reportDelete:
      case Op::reportList: {
        signedIn();
        auto grid = Services::instance().put(std::make_shared<MrDailyreportByDateCon>());
        // The controller's own first load is waited out and its requests forgotten, so later
        // counts show what the operation itself sent. For reportList that first load already meets
        // the unreadable answer, and getData() then meets it again.
        EXPECT_TRUE(runUntil([&] { return grid->status != StatusRequest::loading; }));
        backend_.clearRequests();
        const QString result =
            outcome(op == Op::reportDelete ? grid->deletPost("5") : grid->getData());
        // Kept in the fixture because the controller is local to this block and is removed before
        // the checks.
        status_ = grid->status;
        Services::instance().remove<MrDailyreportByDateCon>();
        return result;
      }
      case Op::doctorDelete: {
        signedIn();
        auto table = Services::instance().put(std::make_shared<SurveyDetailView>());
        EXPECT_TRUE(runUntil([&] { return !table->isLoading; }));
        const QString result = outcome(table->deletSurvey("7"));
        loading_ = table->isLoading;
        Services::instance().remove<SurveyDetailView>();
        return result;
      }
    }
    return QString();
  }

  // The one endpoint that gets the unreadable answer. For reportDelete it is the delete, not the
  // list, which is why the grid can reload and end in success.
  static const char* endpointOf(Op op) {
    switch (op) {
      case Op::signIn:
        return kSignIn;
      case Op::reportInsert:
        return kInsert;
      case Op::reportDelete:
        return kDelete;
      case Op::doctorDelete:
        return kDoctorDelete;
      case Op::reportList:
        return kReports;
    }
    return "";
  }

  // Turns any exception into text, so the test can go on to check the screen.
  // std::current_exception() has to be asked inside the handler, while the exception is still
  // being handled.
  static QString outcome(QCoro::Task<> task) {
    try {
      awaitTask(std::move(task));
      return QStringLiteral("ended");
    } catch (...) {
      return "threw " + errorText(std::current_exception());
    }
  }

  // Both members start at the busy value, so a check on them fails if the operation never got as
  // far as recording its result.
  StatusRequest status_ = StatusRequest::loading;
  bool loading_ = true;
};

TEST_P(UnreadableAnswers, EndWithTheirMessageOrStatusAndNoBusyState) {
  const Case& c = GetParam();
  backend_.answer(endpointOf(c.op), unreadable(c.answer));

  const QString result = run(c.op);
  EXPECT_FALSE(result.contains("did not end in time")) << "its busy state would stay up";
  if (c.op != Op::signIn) {
    // (The sign-in's button ends as after any failed exchange, its message shown.)
    EXPECT_EQ(result, "ended") << "a pressed button would flash and tell nothing";
  }
  // Lets the event loop go on a little, so a late second message or dialog is there to be caught
  // by the checks below.
  runFor(20);

  if (c.op == Op::reportList) {
    EXPECT_EQ(status_, StatusRequest::fail) << "the status view's no-data picture";
    EXPECT_EQ(snackMessage(), "");
  } else {
    EXPECT_EQ(snackMessage(), kUnexpectedText);
    // The message on show is the only one: a second telling would be waiting in the queue.
    EXPECT_EQ(OverlayHost::instance().queued(), 0) << "told once";
  }
  EXPECT_FALSE(dialogTexts().contains("MARKER")) << dialogTexts().toStdString();
  switch (c.op) {
    case Op::signIn:
      EXPECT_FALSE(prefs().containsKey("id")) << "nobody is signed in";
      EXPECT_EQ(navigator_->routeNames(), QStringList{"/SignIn"});
      EXPECT_FALSE(navigator_->isDialogOnTop());
      break;
    case Op::reportInsert:
      EXPECT_FALSE(navigator_->isDialogOnTop()) << "no success and no warning dialog";
      break;
    case Op::reportDelete:
      EXPECT_FALSE(navigator_->isDialogOnTop()) << "no \"Success\" dialog";
      // One list request since clearRequests(): the grid reloads once although the delete's answer
      // was unreadable.
      EXPECT_EQ(backend_.requestsTo(kReports).size(), 1) << "the grid shows what is stored";
      EXPECT_EQ(status_, StatusRequest::success);
      break;
    case Op::doctorDelete:
      EXPECT_FALSE(loading_) << "the waiting indicator goes";
      EXPECT_FALSE(navigator_->isDialogOnTop());
      break;
    case Op::reportList:
      break;
  }
}

std::vector<Case> cases() {
  const std::pair<Op, const char*> ops[] = {{Op::signIn, "SignIn"},
                                            {Op::reportInsert, "ReportInsert"},
                                            {Op::reportDelete, "ReportDelete"},
                                            {Op::doctorDelete, "DoctorDelete"},
                                            {Op::reportList, "ReportList"}};
  const std::pair<Answer, const char*> answers[] = {{Answer::notJson, "NotJson"},
                                                    {Answer::listForMap, "ListForAMap"},
                                                    {Answer::htmlPage, "HtmlPage"},
                                                    {Answer::overLimit, "OverTheLimit"}};
  // Static, because the cases hold c_str() pointers into these strings and gtest uses the names
  // after the call has returned.
  static std::vector<std::string> names;
  // 5 x 4 = 20 places up front. Without them push_back would move the strings, and a short string
  // may keep its text inside the object, so earlier c_str() pointers would dangle.
  names.reserve(std::size(ops) * std::size(answers));
  std::vector<Case> all;
  for (const auto& [op, opName] : ops) {
    for (const auto& [answer, answerName] : answers) {
      // gtest takes only letters, digits and underscores in a parameter's name and wants each to
      // be unique, as in SignIn_NotJson.
      names.push_back(std::string(opName) + "_" + answerName);
      all.push_back({names.back().c_str(), op, answer});
    }
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Table,
                         UnreadableAnswers,
                         ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace unreadable_answers

namespace unreadable_answers {

// A readable object whose `data` is no list, where the caller needs one: the
// unexpected-error snackbar, nothing stored.
class NoListWhereOneIsNeeded : public SignInTest {};

TEST_F(NoListWhereOneIsNeeded, TellsTheUnexpectedErrorAndStoresNothing) {
  openReportBoxes(home_.path());
  prefs().setString("id", "1");
  prefs().setString("company", "DemoPharma");
  // Readable and with status success, so nothing fails before the code that needs a list from
  // data.
  const QByteArray noList = R"({"status":"success","data":{"MARKER":1}})";
  struct Step {
    const char* name;
    const char* endpoint;
    std::function<QCoro::Task<>()> run;
  };
  // Wrapped in lambdas because a QCoro task starts when it is made; this way each starts only
  // after its answer is set.
  const Step steps[] = {
      {"product cache", "/API/report/report_item.php", [] { return getProductList(); }},
      {"user cache", "/API/users/users.php", [] { return fetchUserAndStoreInVesko(); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Otherwise the first step's snackbar could pass for the second's.
    OverlayHost::instance().clear();
    backend_.answer(step.endpoint, {.status = 200, .body = noList});
    try {
      awaitTask(step.run());
    } catch (const RequestError&) {
      // The fill ends as a failed one; the snackbar has told why.
    }
    runFor(20);
    EXPECT_EQ(snackMessage(), kUnexpectedText);
    EXPECT_FALSE(dialogTexts().contains("MARKER"));
  }
  EXPECT_EQ(vesko::Vesko().box<std::string>("item")->length(), 0);
  deleteReportBoxes();
}

}  // namespace unreadable_answers
