// The analysis end to end: the real bundle against the sandbox under a
// private X server, driven through the test-only driver, with pictures of
// both tabs, the range dialog, a doctor's analysis and the zone and name
// lists in both themes. The screens are reached by route (and the doctor's
// from a report grid row), not through the home tiles.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QUrl>

#include "e2e_session.h"

namespace {

// Starts the real bundle against a sandbox and steers it by text commands, reading the outcome
// from the lines its driver writes to the error output. A test signs in, opens a route, waits
// until the screen has loaded and only then asks for titles, lines, charts or rows. Since figures
// can change a little after a command, they are polled until they fit or time runs out. The last
// test first files a report straight with the sandbox, so its odd texts are already stored when
// the app asks for the analysis.
class AnalysisE2e : public BundleTest {
 protected:
  std::unique_ptr<DrivenBundle> signIn(const QString& email, const QString& password) {
    QProcessEnvironment env = bundleEnvironment(xvfb_, home_.path(), false);
    env.insert("KESTALON_API_BASE", sandbox_.api());
    env.insert("KESTALON_TIME_SERVER", sandbox_.sntp());
    env.insert("LANG", "C.UTF-8");
    // LC_ALL takes precedence over LANG, so an inherited value would undo the UTF-8 setting above.
    env.remove("LC_ALL");
    auto app = std::make_unique<DrivenBundle>(env);
    // waitFor gives a negative position when the text does not come. The result is recorded and
    // not asserted, because this function has to return the app.
    EXPECT_GE(app->waitFor("route /SignIn"), 0) << app->err().toStdString();
    app->send("type email " + email);
    app->send("type password " + password);
    app->send("click signIn");
    EXPECT_GE(app->waitFor("route /home"), 0) << app->err().toStdString();
    EXPECT_TRUE(app->settle());
    return app;
  }

  // Sends `command` and gives the rest of the line its report starts with `reply`.
  static QString ask(DrivenBundle& app, const QString& command, const QString& reply) {
    // The length is taken before sending, so that only output written after the command is
    // searched. Otherwise an equal reply to an earlier command would be found first.
    const qsizetype from = app.err().size();
    app.send(command);
    const qsizetype end = app.waitFor(reply, from);
    return end < 0 ? QStringLiteral("<no reply>") : app.err().mid(end).section('\n', 0, 0);
  }

  // The title of the app bar on screen.
  static QString title(DrivenBundle& app) { return ask(app, "title", "title "); }

  // The "Total calls" figure of the lines on top.
  static int totalCalls(DrivenBundle& app) {
    const QString lines = ask(app, "lines", "lines ");
    // From "Total calls :  5 | The average..." the first cut leaves "5 | The average..." and the
    // second "5". If the line is missing the result is 0, so callers treat 0 as no figure.
    return lines.section("Total calls :  ", 1).section(" | ", 0, 0).toInt();
  }

  // Posts a form to the sandbox, as any client could, and gives the answer.
  QJsonObject post(const QString& path, const QList<QPair<QString, QString>>& fields) {
    QByteArray body;
    // Names and values are encoded separately, so that "&", "=", markup and Arabic letters inside
    // a value cannot break up the form.
    for (const auto& [name, value] : fields) {
      body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(name) + "=" +
              QUrl::toPercentEncoding(value);
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(sandbox_.api() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply* reply = manager.post(request, body);
    // If the answer does not arrive in time, parsing yields an empty object, which callers notice
    // by the missing members. The reply belongs to the local manager and has to be read before
    // this function ends.
    runUntil([&] { return reply->isFinished(); });
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
  }

  // The same form of date is used for the day commands and in the lines on screen, so the result
  // can be compared with both.
  static QString daysAgo(int days) {
    return QDate::currentDate().addDays(-days).toString("yyyy-MM-dd");
  }
};

TEST_F(AnalysisE2e, RepresentativeNarrowsTheAnalysisToARangeAndBack) {
  auto app = signIn("rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*app, "open /AnalysisDetailsView", "/AnalysisDetailsView"))
      << app->err().toStdString();
  ASSERT_TRUE(loaded(*app)) << app->err().toStdString();
  EXPECT_EQ(title(*app), "Data Analysis");
  const QString lines = ask(*app, "lines", "lines ");
  EXPECT_TRUE(lines.startsWith("Total Days :  ")) << lines.toStdString();
  const int all = totalCalls(*app);
  // A figure above zero is needed for the later check that a range gives fewer calls but still
  // some.
  EXPECT_GT(all, 0) << lines.toStdString();
  const QString charts = ask(*app, "charts", "charts ");
  EXPECT_TRUE(charts.contains("Class: ")) << charts.toStdString();
  EXPECT_TRUE(charts.contains("Response: ")) << charts.toStdString();
  grabBoth(*app, "analysis_chart");
  EXPECT_EQ(ask(*app, "tab Data", "tab "), "Data");
  grabBoth(*app, "analysis_data");
  ask(*app, "tab Chart", "tab ");

  app->send("click analysisFilter");
  ASSERT_TRUE(app->dialogShows("Select date range")) << app->err().toStdString();
  // The driver answers with the day it has chosen, which confirms each click before the next one.
  EXPECT_EQ(ask(*app, "rangeday " + daysAgo(20), "range day "), daysAgo(20));
  EXPECT_EQ(ask(*app, "rangeday " + daysAgo(10), "range day "), daysAgo(10));
  grabBoth(*app, "analysis_range_dialog");
  ask(*app, "click dateRangeConfirm", "clicked ");
  // The lines load again for the range.
  int narrowed = 0;
  // The old total may still be shown right after confirming, so this asks again until the figure
  // lies strictly between 0 and the full count. The expectations below then report the last figure
  // seen.
  askUntil([&] {
    narrowed = totalCalls(*app);
    return narrowed > 0 && narrowed < all;
  });
  EXPECT_GT(narrowed, 0);
  EXPECT_LT(narrowed, all);
  const QString within = ask(*app, "lines", "lines ");
  // A day 30 days back lies before the range of 20 to 10 days ago, so it can no longer be among
  // the dates of the busiest or quietest days.
  EXPECT_FALSE(within.contains(daysAgo(30))) << within.toStdString();

  // With a range in force this click also drops it, so cancelling the dialog afterwards leaves all
  // the reports on show.
  app->send("click analysisFilter");
  ASSERT_TRUE(app->dialogShows("Select date range")) << app->err().toStdString();
  ask(*app, "click dateRangeCancel", "clicked ");
  ASSERT_TRUE(loaded(*app));
  int shown = 0;
  // The total must come back to exactly the figure read before filtering.
  askUntil([&] { return (shown = totalCalls(*app)) == all; });
  EXPECT_EQ(shown, all);
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(AnalysisE2e, RepresentativeOpensADoctorsAnalysisFromTheReportGrid) {
  auto app = signIn("rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*app, "open /DatabaseDetailsView", "/DatabaseDetailsView"))
      << app->err().toStdString();
  ASSERT_TRUE(loaded(*app)) << app->err().toStdString();
  // Tapping the name cell of the first row opens its menu, which has to be there before an entry
  // can be chosen.
  EXPECT_EQ(ask(*app, "gridtap 0 name", "menu "), "Edit | Analysis | Delete");
  ASSERT_TRUE(leadsTo(*app, "menuchoose Analysis", "/DrAnalysisView")) << app->err().toStdString();
  // The route is reached before the doctor's figures are there, so the tiles are asked for until
  // one of them contains " times".
  const QString tiles = answerWhen([&] { return ask(*app, "listtiles", "listtiles "); },
                                   [](const QString& shown) { return shown.contains(" times"); });
  EXPECT_TRUE(tiles.contains("Summary of Doctor's Visit = ")) << tiles.toStdString();
  EXPECT_TRUE(tiles.contains("Visited for the first time = ")) << tiles.toStdString();
  const QString charts = ask(*app, "charts", "charts ");
  EXPECT_TRUE(charts.contains("Med. Rep.: ")) << charts.toStdString();
  grabBoth(*app, "analysis_doctor");
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(AnalysisE2e, LeaderOpensAColleaguesAnalysisFromTheNames) {
  auto app = signIn("leader@kestalon.demo", "DemoLead-2026");
  ASSERT_TRUE(leadsTo(*app, "open /AnalysisByName", "/AnalysisByName")) << app->err().toStdString();
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(title(*app), "Data Analysis");
  const QString names = ask(*app, "rows", "rows ");
  EXPECT_TRUE(names.contains("Zahraa Mahdi")) << names.toStdString();
  grabBoth(*app, "analysis_names");
  ASSERT_TRUE(leadsTo(*app, "listtap Zahraa Mahdi", "/AnalysisDetailsView"));
  ASSERT_TRUE(loaded(*app));
  // The name tapped in the list becomes the title, which shows that the arguments reached the
  // analysis screen.
  EXPECT_EQ(title(*app), "Zahraa Mahdi");
  EXPECT_GT(totalCalls(*app), 0);
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(AnalysisE2e, ManagerGoesThroughAZoneToAnAnalysis) {
  auto app = signIn("manager@kestalon.demo", "DemoMgr-2026");
  ASSERT_TRUE(leadsTo(*app, "open /AnalysisByZoneView", "/AnalysisByZoneView"))
      << app->err().toStdString();
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(title(*app), "Analysis By Zone");
  const QString zones = ask(*app, "rows", "rows ");
  EXPECT_TRUE(zones.contains("النجف")) << zones.toStdString();
  grabBoth(*app, "analysis_zones");
  ASSERT_TRUE(leadsTo(*app, "listtap النجف", "/AnalysisByName"));
  ASSERT_TRUE(loaded(*app));
  // The chosen zone is handed on as the title of the names screen. Opened directly, as in the
  // leader's test, that screen is titled "Data Analysis".
  EXPECT_EQ(title(*app), "النجف");
  const QString names = ask(*app, "rows", "rows ");
  EXPECT_TRUE(names.contains("Zahraa Mahdi")) << names.toStdString();
  ASSERT_TRUE(leadsTo(*app, "listtap Zahraa Mahdi", "/AnalysisDetailsView"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_GT(totalCalls(*app), 0);
  // Going back leads to the names and not straight to the zones, so the steps in between are kept.
  EXPECT_TRUE(leadsTo(*app, "pback", "/AnalysisByName"));
  EXPECT_EQ(app->quit(), 0);
}

// Texts a report carries reach the charts from the backend: one without a
// class, and markup in its other labels, filed through the sandbox's own
// insert as any client could. The class chart keeps a category for every
// bar; every label is drawn as the text it is.
TEST_F(AnalysisE2e, ChartsShowAMissingClassAndMarkupLabelsAsText) {
  // Signing in by a plain request supplies the user's id and company, which the report below must
  // carry to show up in that user's analysis.
  const QJsonObject user =
      post("/API/auth/new_sign_in.php",
           {{"dbName", "users"}, {"email", "rep@kestalon.demo"}, {"password", "DemoRep-2026"}});
  const QJsonObject row = user.value("data").toArray().first().toObject();
  const QString id = QString::number(row.value("users_id").toInt());
  // A missing id turns into 0, so a sign-in that failed stops the test here, with the answer
  // printed.
  ASSERT_NE(id, "0") << QJsonDocument(user).toJson().toStdString();
  // The class is left empty and most other labels carry markup. The items and responses hold two
  // entries each, separated by a comma, and are counted one by one.
  const QJsonObject filed =
      post("/API/report/new_dailyreport_insert.php",
           {{"dbName", row.value("users_company").toString()},
            {"drid", "1"},
            {"timestamp", QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss")},
            {"fieldate", QDate::currentDate().toString("yyyy-M-d")},
            {"drname", "<b>Dr. Markup</b>"},
            {"drClass", ""},
            {"speciality", "<img src=\"file:///etc/hostname\">"},
            {"pharmacy", "Pharmacy"},
            {"region", "<i>Old Town</i>"},
            {"zone", "البصرة"},
            {"sequence", "<u>1 times</u>"},
            {"items", "<b>Bold item</b>, <font color=red>Red item</font>"},
            {"responses", "Positive, <s>Struck</s>"},
            {"visited", "Alone"},
            {"needs", "None"},
            {"issueDescription", ""},
            {"note", "A note"},
            {"usersid", id},
            {"usersname", row.value("users_name").toString()},
            {"visitedType", "Face to Face"}});
  ASSERT_EQ(filed.value("status").toString(), "success");

  auto app = signIn("rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*app, "open /AnalysisDetailsView", "/AnalysisDetailsView"));
  ASSERT_TRUE(loaded(*app)) << app->err().toStdString();
  const QString charts = ask(*app, "charts", "charts ");
  const QString classes = charts.section("Class: ", 1).section(" | ", 0, 0);
  // Splitting keeps empty parts, so the report without a class shows up as an empty entry among
  // the class names.
  EXPECT_TRUE(classes.split(",").contains("")) << classes.toStdString();
  // The labels are expected in escaped form, so that a drawing routine which understands markup
  // shows the characters instead of applying them. For the image tag this also means that no file
  // is loaded.
  EXPECT_TRUE(charts.contains("&lt;b&gt;Bold item&lt;/b&gt;")) << charts.toStdString();
  EXPECT_TRUE(charts.contains("&lt;img src=&quot;file:///etc/hostname&quot;&gt;"));
  for (const char* chart : {"Class", "Speciality", "Items", "Response"}) {
    const QString shown = ask(*app, QString("chartshow ") + chart, "chartshown ");
    const QString counts = shown.section(": ", 1);
    // Compares the number before " categories, " with the one right after it: a reply with "4
    // categories, 4" gives "4" on both sides. A category dropped for its empty label would make
    // them differ.
    EXPECT_EQ(counts.section(" categories, ", 0, 0),
              counts.section(" categories, ", 1).section(" ", 0, 0))
        << shown.toStdString();
  }
  // The loop ended on the response chart, so the class chart is brought back into view before its
  // pictures are taken.
  ask(*app, "chartshow Class", "chartshown ");
  grabBoth(*app, "analysis_chart_missing_class");
  ask(*app, "chartshow Items", "chartshown ");
  grabBoth(*app, "analysis_chart_markup_labels");
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
