// The doctor directory end to end: the real bundle against the sandbox under a
// private X server, driven through the test-only driver, with pictures of the
// zones, regions, region tiles, the table, the searches, no results and the
// doctor forms in both themes. Most screens are reached by their routes, as
// the home shell's tile and search field would open them.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "e2e_session.h"

namespace {

// Drives the whole application with text commands and reads its reports, going through the doctor
// directory from zones to regions to a table, and through the searches and the doctor forms.
// Questions go through ask, gridOf and namesIn turn a grid report into names, and askUntil or
// answerOnce repeat a question while a screen is still loading. A test signs in, moves on with
// leadsTo, which names the route that has to come up, and ends by expecting 0 from quit. Several
// tests delete, add or edit doctors, so counts are compared with ones read earlier in the same
// test.
class SurveyE2e : public BundleTest {
 protected:
  // Sends `command` and gives the rest of the line its report starts with `reply`.
  static QString ask(DrivenBundle& app, const QString& command, const QString& reply) {
    // The length of the output is noted before the command is sent. The search then starts there,
    // so it cannot match an older report of the same kind or miss a quick one.
    const qsizetype from = app.err().size();
    app.send(command);
    const qsizetype end = app.waitFor(reply, from);
    // The position found lies just behind the reply text: for the line "sorted Dr Name" and the
    // reply "sorted " this gives "Dr Name". A negative position means that no such report came in
    // time.
    return end < 0 ? QStringLiteral("<no reply>") : app.err().mid(end).section('\n', 0, 0);
  }

  // Waits until the grid on top holds rows (or the summary says "0 doctors")
  // and gives its report "grid N rows: names | summary".
  static QString gridOf(DrivenBundle& app) {
    QString rows;
    askUntil([&] {
      rows = ask(app, "grid name", "grid ");
      // An empty grid may just be one that has not loaded yet, so "0 rows" is accepted only
      // together with a summary of "0 doctors". When the grid never gets ready, the last report is
      // returned and the caller's check shows it.
      return !rows.startsWith("none") && (!rows.startsWith("0 rows") || rows.contains("0 doctors"));
    });
    return rows;
  }

  // The names of the grid on top once there are `count` of them (the last ones when never).
  static QStringList namesOnceCounted(DrivenBundle& app, qsizetype count) {
    // The count is that of namesIn, which includes the entry after the last name, so it has to be
    // worked out from another list made by namesIn.
    QStringList names;
    askUntil([&] {
      names = namesIn(gridOf(app));
      return names.size() == count;
    });
    return names;
  }
  // Cuts off the text up to the first ": " and splits the rest. The summary, or an empty text
  // where there is none, stays as the last entry: "2 rows: A | B | Search results: 2 doctors"
  // gives three entries, so the number of doctors is the size less one.
  static QStringList namesIn(const QString& grid) {
    QStringList names = grid.section(": ", 1).split(" | ");
    return names;
  }
};

TEST_F(SurveyE2e, ManagerGoesFromZonesToARegionsTable) {
  auto app = signIn("manager@kestalon.demo", "DemoMgr-2026");
  ASSERT_TRUE(leadsTo(*app, "open /survey", "/survey")) << app->err().toStdString();
  ASSERT_TRUE(loaded(*app));
  const QString zones = ask(*app, "rows", "rows ");
  EXPECT_TRUE(zones.contains("البصرة")) << zones.toStdString();
  EXPECT_TRUE(zones.contains("بغداد /الكرخ")) << zones.toStdString();
  grabBoth(*app, "survey_zones");

  ASSERT_TRUE(leadsTo(*app, "listtap البصرة", "/surveybyregion"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_TRUE(ask(*app, "rows", "rows ").contains("Abu Al-Khasib"));
  // The capitals are deliberate: this search has to find Al-Ashar whatever the case, unlike the
  // region suggestions of the doctor form, where case counts.
  app->send("type regionSearch ASH");
  EXPECT_EQ(answerOnce([&] { return ask(*app, "rows", "rows "); }, "Al-Ashar"), "Al-Ashar");
  grabBoth(*app, "survey_regions");

  ASSERT_TRUE(leadsTo(*app, "listtap Al-Ashar", "/table"));
  const QString table = gridOf(*app);
  // The closing entry is counted too, so 20 here means at least 19 doctors.
  EXPECT_GE(namesIn(table).size(), 20) << table.toStdString();
  grabBoth(*app, "survey_table");
  // The report has to show that the grid really moved, so not "0 of" something, and that the name
  // column stayed in place while the others scrolled.
  const QString scrolled = ask(*app, "scrollright", "scrolled ");
  EXPECT_FALSE(scrolled.startsWith("0 of")) << scrolled.toStdString();
  EXPECT_TRUE(scrolled.endsWith("frozen Dr Name")) << scrolled.toStdString();
  grabBoth(*app, "survey_table_right");

  EXPECT_EQ(ask(*app, "sort Dr Name", "sorted "), "Dr Name");
  QStringList sorted = namesIn(gridOf(*app));
  sorted.removeLast();  // the table has no summary: an empty text
  // The expected order is plain QString comparison by character code, so the grid has to sort
  // names the same way, case included.
  QStringList ascending = sorted;
  std::sort(ascending.begin(), ascending.end());
  EXPECT_EQ(sorted, ascending);
  // Another zone than the manager's own: Analysis alone.
  EXPECT_EQ(ask(*app, "gridtap 0 name", "menu "), "Analysis");
  ASSERT_TRUE(leadsTo(*app, "menuchoose Analysis", "/DrAnalysisView"));
  // Going back has to pass through each screen in turn, which shows that none was replaced or
  // opened twice on the way.
  ASSERT_TRUE(leadsTo(*app, "back", "/table"));
  ASSERT_TRUE(leadsTo(*app, "back", "/surveybyregion"));
  ASSERT_TRUE(leadsTo(*app, "back", "/survey"));
  EXPECT_TRUE(leadsTo(*app, "click appBarLeading", "/home")) << app->err().toStdString();
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(SurveyE2e, RepresentativeDeletesADoctorOfAnOwnRegion) {
  auto app = signIn("rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*app, "open /SurveyRegionAdminView", "/SurveyRegionAdminView"))
      << app->err().toStdString();
  ASSERT_TRUE(loaded(*app));
  const QString tiles = ask(*app, "regiontiles", "tiles ");
  EXPECT_TRUE(tiles.contains("Al-Ashar")) << tiles.toStdString();
  EXPECT_FALSE(tiles.contains("Al-Kufa")) << "another zone's region: " << tiles.toStdString();
  grabBoth(*app, "survey_region_tiles");

  ASSERT_TRUE(leadsTo(*app, "regiontap Al-Ashar", "/table"));
  const QStringList before = namesIn(gridOf(*app));
  ASSERT_GE(before.size(), 2);
  // The answer is dropped on purpose: asking starts the watch afresh, so that the same question
  // after the delete tells only of waiting signs shown since this point.
  ask(*app, "waiting", "waiting ");  // from here on
  EXPECT_EQ(ask(*app, "gridtap 0 name", "menu "), "Edit | Analysis | Delete");
  grabBoth(*app, "survey_table_menu");
  EXPECT_EQ(ask(*app, "menuchoose Delete", "chose "), "Delete");
  // Row 0 was the one tapped and before[0] is its name, so the question has to name the same
  // doctor.
  ASSERT_TRUE(app->dialogShows("Are you sure to delete " + before[0] + " from survey?"))
      << app->err().toStdString();
  // In this dialog the button called dialogCancel is the one that carries out the delete, as the
  // message expected next shows.
  app->send("click dialogCancel");
  EXPECT_TRUE(app->dialogShows("The selection has been deleted")) << app->err().toStdString();
  dismiss(*app, "The selection has been deleted");
  // Both lists carry the same extra entry at the end, so one less in size is exactly one doctor
  // less. Repeating the question covers the time the table needs to reload.
  const QStringList after = namesOnceCounted(*app, before.size() - 1);
  EXPECT_EQ(after.size(), before.size() - 1);
  EXPECT_FALSE(after.contains(before[0])) << before[0].toStdString();
  EXPECT_EQ(ask(*app, "waiting", "waiting "), "seen") << "during the delete and the reload";

  ASSERT_TRUE(leadsTo(*app, "pback", "/SurveyRegionAdminView"));
  EXPECT_TRUE(leadsTo(*app, "pback", "/home"));
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(SurveyE2e, QuickAndAdvancedSearchesWithRefusedAndEmptyAnswers) {
  auto app = signIn("rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*app, "quicksearch shifa", "/QuickSearchResponseView"));
  const QString quick = gridOf(*app);
  EXPECT_TRUE(quick.contains("Dr. Ali Hassan")) << quick.toStdString();
  // The summary has to agree with the rows shown. With three doctors the list has four entries,
  // the summary being one of them, and the text has to say "3 doctors".
  EXPECT_TRUE(
      quick.endsWith(QStringLiteral("Search results: %1 doctors").arg(namesIn(quick).size() - 1)))
      << quick.toStdString();
  grabBoth(*app, "survey_quick_results");

  ASSERT_TRUE(leadsTo(*app, "open /AdvanceSearchView", "/AdvanceSearchView"));
  EXPECT_EQ(ask(*app, "gridpick searchZone البصرة", "picked "), "البصرة");
  app->send("type searchName Ali");
  grabBoth(*app, "survey_advanced_form");
  ASSERT_TRUE(leadsTo(*app, "click advanceSearch", "/AdvanceSearchResponseView"));
  const QString advanced = gridOf(*app);
  EXPECT_TRUE(advanced.contains("Dr. Ali Hassan")) << advanced.toStdString();
  EXPECT_FALSE(advanced.contains("Dr. Noor Jabbar")) << advanced.toStdString();
  ASSERT_TRUE(leadsTo(*app, "back", "/AdvanceSearchView"));

  // The sandbox refuses a search without zones.
  ask(*app, "setpref zone", "set ");
  ASSERT_TRUE(leadsTo(*app, "quicksearch Ali", "/QuickSearchResponseView"));
  const QString noResults =
      "= Unfortunately, your search didn't return any results. Try using different "
      "keywords or using advanced search.";
  // The "= " at the start belongs to the driver's report, not to the text on screen. The question
  // is repeated because the route comes up before the search has been answered.
  EXPECT_EQ(answerOnce([&] { return ask(*app, "read statusText", "read statusText "); },
                       noResults),
            noResults);
  EXPECT_EQ(ask(*app, "read statusPicture", "read statusPicture "), "shown empty");
  grabBoth(*app, "survey_no_results");
  ASSERT_TRUE(leadsTo(*app, "back", "/AdvanceSearchView"));

  // With the zone set again the search is accepted and finds nobody. That is another outcome than
  // the refusal above: a grid with a summary of 0 doctors instead of the picture and text.
  ask(*app, "setpref zone البصرة", "set ");
  ASSERT_TRUE(leadsTo(*app, "quicksearch no such doctor", "/QuickSearchResponseView"));
  EXPECT_EQ(gridOf(*app), "0 rows: Search results: 0 doctors");
  grabBoth(*app, "survey_zero_results");
  EXPECT_EQ(app->quit(), 0);
}

// The new doctor of the form roads.
const QString kNewDoctor = QStringLiteral("Dr. Warda Kamil");

TEST_F(SurveyE2e, RepresentativeAddsADoctorToARegionAndEditsIt) {
  auto app = signIn("rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*app, "tap Survey", "/SurveyRegionAdminView")) << app->err().toStdString();
  ASSERT_TRUE(loaded(*app));
  ASSERT_TRUE(leadsTo(*app, "regiontap Al-Ashar", "/table"));
  const QStringList before = namesIn(gridOf(*app));
  ASSERT_TRUE(leadsTo(*app, "click addNewDoctor", "/surveyinsertview"));
  EXPECT_TRUE(app->settle());

  // "Add" on the untouched form marks every field but the notes.
  ask(*app, "click add", "clicked add");
  EXPECT_TRUE(app->dialogShows("You have forgotten some requirements."));
  // This closes only the dialog, so the route that has to come up is the form itself, still open
  // with its marks.
  ASSERT_TRUE(leadsTo(*app, "back", "/surveyinsertview"));
  for (const char* field : {"drname", "pharmacy", "region", "off", "prescribed"}) {
    EXPECT_EQ(ask(*app, QStringLiteral("error ") + field, "error "),
              QString(field) + " This is required");
  }
  for (const char* field : {"clas", "speciality", "zone", "day"}) {
    EXPECT_EQ(ask(*app, QStringLiteral("error ") + field, "error "),
              QString(field) + " This Is Required");
  }
  EXPECT_EQ(ask(*app, "error notes", "error "), "notes ");
  grabBoth(*app, "doctor_insert_checks");

  app->send("type drname " + kNewDoctor);
  ask(*app, "droppick clas A+", "picked clas");
  ask(*app, "droppick speciality Cardiology", "picked speciality");
  app->send("type pharmacy Dijla Pharmacy");
  ask(*app, "reveal off", "revealed off");  // room under the region field for its list
  app->send("type region Al-");
  QStringList regions;
  // The suggestions may still be loading when the text is typed, so the list is read again until
  // both names are in it. The checks after the loop then report what was there if they never came.
  askUntil([&] {
    regions = ask(*app, "regions", "regions ").split(" | ");
    return regions.contains("Al-Ashar") && regions.contains("Al-Zubair");
  });
  EXPECT_TRUE(regions.contains("Al-Ashar") && regions.contains("Al-Zubair"))
      << regions.join(", ").toStdString();
  EXPECT_FALSE(regions.contains("Al-Kufa")) << "another zone's region";
  grabBoth(*app, "doctor_region_suggestions");
  // Taking the suggestion fills the field and also removes the list, which would otherwise lie
  // over what is below it.
  EXPECT_EQ(ask(*app, "regionpick Al-Ashar", "regionpicked "), "Al-Ashar");
  EXPECT_EQ(ask(*app, "text region", "text region"), " = Al-Ashar");
  ask(*app, "droppick zone البصرة", "picked zone");
  ask(*app, "droppick day Morning", "picked day");
  // The menu stays open between the two picks, and both stay ticked. It has to be shut before the
  // next field is used.
  ask(*app, "droppick off السبت", "picked off");
  ask(*app, "droppick off الاحد", "picked off");
  ask(*app, "dropshut off", "shut off");
  ask(*app, "droppick prescribed Trial", "picked prescribed");
  app->send("type notes Asked for samples");
  grabDialogBoth(*app, "doctor_status_help", "click statusHelp",
                 "Trial: Doctors who are using the product on a trial basis.", "click statusClose");
  ask(*app, "reveal add", "revealed add");
  grabBoth(*app, "doctor_insert_filled");
  ASSERT_TRUE(leadsTo(*app, "click add", "/table"));
  EXPECT_TRUE(app->dialogShows("The information has been updated"));
  dismiss(*app, "The information has been updated");

  // The table shows the new doctor at once, without being left.
  const QStringList after = namesOnceCounted(*app, before.size() + 1);
  EXPECT_EQ(after.size(), before.size() + 1);
  // The new doctor is looked up by name, since the order of the table is not known here. The index
  // found is then the row to tap.
  const qsizetype row = after.indexOf(kNewDoctor);
  ASSERT_GE(row, 0) << after.join(", ").toStdString();

  EXPECT_EQ(ask(*app, QStringLiteral("gridtap %1 name").arg(row), "menu "),
            "Edit | Analysis | Delete");
  ASSERT_TRUE(leadsTo(*app, "menuchoose Edit", "/surveyedit"));
  EXPECT_TRUE(app->settle());
  EXPECT_EQ(answerOnce([&] { return ask(*app, "text drname", "text drname"); }, " = " + kNewDoctor),
            " = " + kNewDoctor);
  // The two days come back from the server as one text, in the order in which they were ticked.
  EXPECT_EQ(ask(*app, "text off", "text off"), " = السبت, الاحد");
  EXPECT_EQ(ask(*app, "text day", "text day"), " = Morning");
  grabBoth(*app, "doctor_edit_full");
  // The doctor was saved with Morning, so Evening in the table later can only come from this edit.
  ask(*app, "droppick day Evening", "picked day");
  ask(*app, "reveal update", "revealed update");
  ASSERT_TRUE(leadsTo(*app, "click update", "/table"));
  EXPECT_TRUE(app->dialogShows("The information has been updated"));
  EXPECT_TRUE(app->dialogShows("Success"));
  dismiss(*app, "The information has been updated");
  // The table reloads after the update.
  QStringList times;
  qsizetype edited = -1;
  // The row is looked up again in each round, as the reload may move it. Names and days come from
  // two separate reports matched by index, and value() gives an empty text when the second is
  // still shorter.
  askUntil([&] {
    edited = namesIn(gridOf(*app)).indexOf(kNewDoctor);
    times = namesIn(ask(*app, "grid day", "grid "));
    return edited >= 0 && times.value(edited) == "Evening";
  });
  ASSERT_GE(edited, 0);
  EXPECT_EQ(times.value(edited), "Evening") << times.join(", ").toStdString();
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(SurveyE2e, DailyReportFormAddsADoctorAndEditsItShort) {
  auto app = signIn("rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*app, "replace /dailyreportform", "/dailyreportform"));
  EXPECT_TRUE(app->settle());
  // This expects no doctor of that name yet, so the test depends on starting from data to which no
  // other test has added one.
  app->send("type doctorSearch warda");
  EXPECT_EQ(ask(*app, "suggestions", "suggestions "), "");
  ask(*app, "click reloadDoctors", "clicked reloadDoctors");
  EXPECT_TRUE(app->settle());
  runFor(800);  // the reload has ended: it still knows no such doctor
  app->send("type doctorSearch warda");
  EXPECT_EQ(ask(*app, "suggestions", "suggestions "), "");
  ASSERT_TRUE(leadsTo(*app, "click addNewDoctor", "/surveyinsertview"));
  EXPECT_TRUE(app->settle());
  app->send("type drname " + kNewDoctor);
  ask(*app, "droppick clas B", "picked clas");
  ask(*app, "droppick speciality Dermatology", "picked speciality");
  app->send("type pharmacy Al-Shifa Pharmacy");
  app->send("type region Al-Zubair");
  // Its suggestion lies over the form's button until it is taken.
  EXPECT_EQ(ask(*app, "regionpick Al-Zubair", "regionpicked "), "Al-Zubair");
  ask(*app, "droppick zone البصرة", "picked zone");
  ask(*app, "droppick day Evening", "picked day");
  ask(*app, "droppick off الجمعة", "picked off");
  ask(*app, "dropshut off", "shut off");
  ask(*app, "droppick prescribed User", "picked prescribed");
  ask(*app, "reveal add", "revealed add");
  ASSERT_TRUE(leadsTo(*app, "click add", "/dailyreportform"));
  EXPECT_TRUE(app->dialogShows("The information has been updated"));
  dismiss(*app, "The information has been updated");

  // The form downloads its doctors again: typed again until the new one is among them.
  EXPECT_TRUE(askUntil([&] {
    // The text has to be typed anew in each round, because a list shown before the download ended
    // would not gain the new doctor. Small letters find "Dr. Warda Kamil", so case does not count
    // here.
    app->send("type doctorSearch warda");
    return ask(*app, "suggestions", "suggestions ").contains(kNewDoctor);
  })) << app->err().toStdString();
  EXPECT_EQ(ask(*app, "suggestpick " + kNewDoctor, "chose "), kNewDoctor);
  // Opened from the report form, the edit route shows its short version: the six fields checked
  // next are there and the other four are not.
  ASSERT_TRUE(leadsTo(*app, "click doctorLeading", "/surveyedit"));
  EXPECT_TRUE(app->settle());
  for (const char* shown : {"drname", "clas", "speciality", "pharmacy", "region", "zone"}) {
    EXPECT_EQ(ask(*app, QStringLiteral("visible ") + shown, "visible "), QString(shown) + " yes");
  }
  for (const char* absent : {"day", "off", "prescribed", "notes"}) {
    EXPECT_EQ(ask(*app, QStringLiteral("visible ") + absent, "visible "), QString(absent) + " no");
  }
  grabBoth(*app, "doctor_edit_short");
  app->send("type drname Dr. Warda Kamil Saeed");
  ASSERT_TRUE(leadsTo(*app, "click update", "/dailyreportform"));
  EXPECT_TRUE(app->dialogShows("The information has been updated"));
  dismiss(*app, "The information has been updated");
  // After the edit the search field has to be empty again, so nothing follows the " = " of the
  // report.
  EXPECT_EQ(answerOnce([&] { return ask(*app, "text doctorSearch", "text doctorSearch"); }, " = "),
            " = ");
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(SurveyE2e, AnEditFromTheSearchResultsRunsTheSearchAgain) {
  auto app = signIn("rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*app, "quicksearch Ali Hassan", "/QuickSearchResponseView"));
  const QStringList names = namesIn(gridOf(*app));
  // Two entries mean at least one doctor, since the summary is the last of them.
  ASSERT_GE(names.size(), 2);
  const QString before = namesIn(ask(*app, "grid day", "grid ")).value(0);
  // The new value is picked to differ from the present one: "Full time" becomes "Morning",
  // anything else becomes "Full time". Otherwise the edit could leave the row as it was and prove
  // nothing.
  const QString other = before == "Full time" ? "Morning" : "Full time";
  EXPECT_TRUE(ask(*app, "gridtap 0 name", "menu ").startsWith("Edit"));
  ASSERT_TRUE(leadsTo(*app, "menuchoose Edit", "/surveyedit"));
  EXPECT_TRUE(app->settle());
  ask(*app, "droppick day " + other, "picked day");
  ask(*app, "reveal update", "revealed update");
  ASSERT_TRUE(leadsTo(*app, "click update", "/QuickSearchResponseView"));
  EXPECT_TRUE(app->dialogShows("The information has been updated"));
  dismiss(*app, "The information has been updated");
  // Called only to wait until the grid has rows again. Those may still be the old ones, so the
  // next step repeats its question until row 0 shows the new day.
  gridOf(*app);
  EXPECT_EQ(answerOnce([&] { return namesIn(ask(*app, "grid day", "grid ")).value(0); }, other),
            other);
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
