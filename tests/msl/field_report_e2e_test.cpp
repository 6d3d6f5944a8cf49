// The MSL field reports end to end: the real bundle against the sandbox under
// a private X server, with pictures of the author list, the report grid and
// the form with its doctor suggestions in both themes.
#include <QDateTime>
#include <QFileInfo>

#include "e2e_session.h"

namespace {

class FieldReportE2e : public BundleTest {
 protected:
  // The cell texts of a grid report ("grid 3 rows: a | b | c | <summary>").
  static QStringList fieldCells(const QString& grid) {
    QStringList parts;
    for (const QString& part : grid.section(": ", 1).split(" |")) {
      parts << part.trimmed();
    }
    parts.removeLast();  // the summary line, empty here
    return parts;
  }

  // Waits until the grid's `cell` texts are `expected`.
  static QStringList gridBecomes(App& app, const char* cell, const QStringList& expected) {
    QStringList shown;
    askUntil([&] {
      shown = fieldCells(app.reply(QStringLiteral("grid ") + cell, "grid "));
      return shown == expected;
    });
    return shown;
  }

  // Waits until the doctor field is back from its waiting text.
  static bool doctorsReady(App& app) {
    return askUntil(
        [&] { return app.reply("visible fieldDoctorSearch", "visible fieldDoctorSearch ") == "yes"; });
  }

  // The doctor cache's file in the home folder ("" while there is none).
  QString doctorBoxFile() const {
    QDirIterator it(home_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (QFileInfo(path).fileName().startsWith("drnamebox")) {
        return path;
      }
    }
    return {};
  }

  // Fills the form's products, notes and send; true once the list is back.
  static bool finishAndSend(App& app, const QStringList& products, const QString& notes) {
    for (const QString& product : products) {
      if (app.reply("droppick fieldItems " + product, "picked ").isEmpty()) {
        return false;
      }
    }
    app.reply("dropshut fieldItems", "shut ");
    app.reply("write fieldNotes " + notes, "wrote into ");
    if (!leadsTo(app, "click sendFieldReport", "/FieldByNameView")) {
      return false;
    }
    const bool said = app.dialogShows("The report has been inserted successfully");
    dismiss(app, "The report has been inserted successfully");
    return said && loaded(app);
  }
};

TEST_F(FieldReportE2e, MslReadsReportsByDateAndWritesOneAloneAndOneWithARepresentative) {
  auto app = signIn("msl@kestalon.demo", "DemoMsl-2026");
  ASSERT_TRUE(leadsTo(*app, "click tile:Services:MSL Dashboard", "/MSLDashboard"))
      << app->err().toStdString();
  ASSERT_TRUE(leadsTo(*app, "tap Field report", "/FieldByNameView"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(app->reply("fieldauthors", "fieldauthors "), "عمر خالد صالح | منى فاضل علي");
  grabBoth(*app, "msl_field_authors");

  // The own reports, the latest date first, then an older one.
  ASSERT_TRUE(leadsTo(*app, "tap عمر خالد صالح", "/FieldDetailsView"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(app->reply("text dateChoice", "text dateChoice "), "= 2026-4-2");
  const QStringList latest{"Dr. Maryam Abbas", "Dr. Lubna Taha", "Dr. Ahmed Sabah"};
  EXPECT_EQ(gridBecomes(*app, "drName", latest), latest);
  grabBoth(*app, "msl_field_grid");
  EXPECT_EQ(app->reply("gridpick dateChoice 2026-3-17", "picked "), "2026-3-17");
  ASSERT_TRUE(loaded(*app));
  const QStringList older{"Dr. Farah Ismail"};
  EXPECT_EQ(gridBecomes(*app, "drName", older), older);
  EXPECT_EQ(fieldCells(app->reply("grid medRepName", "grid ")), QStringList({"Alone"}));
  ASSERT_TRUE(leadsTo(*app, "back", "/FieldByNameView"));

  // Alone, with a zone of the doctors seeded for it.
  ASSERT_TRUE(leadsTo(*app, "click addFieldReport", "/FieldReportFormView"));
  EXPECT_EQ(app->reply("date fieldReportDate 2026-5-10", "dated "), "fieldReportDate");
  EXPECT_EQ(app->reply("gridpick fieldMedRep Alone", "picked "), "Alone");
  EXPECT_EQ(app->reply("formchoose fieldAloneZone كربلاء", "chose in "), "fieldAloneZone");
  ASSERT_TRUE(doctorsReady(*app));
  app->send("type fieldDoctorSearch ali");
  EXPECT_EQ(app->reply("suggestions", "suggestions "), "Dr. Ali Jaafar");
  EXPECT_EQ(app->reply("suggestpick Dr. Ali Jaafar", "chose "), "Dr. Ali Jaafar");
  grabBoth(*app, "msl_field_form_alone");
  ASSERT_TRUE(finishAndSend(*app, {"Azicure 500 mg"}, "Stewardship talk with the residents."))
      << app->err().toStdString();

  // With the demo representative: her zone's doctors download first.
  ASSERT_TRUE(leadsTo(*app, "click addFieldReport", "/FieldReportFormView"));
  EXPECT_EQ(app->reply("date fieldReportDate 2026-5-10", "dated "), "fieldReportDate");
  app->reply("fieldwaiting", "fieldwaiting ");
  EXPECT_EQ(app->reply("gridpick fieldMedRep رنا سامي حداد", "picked "), "رنا سامي حداد");
  ASSERT_TRUE(doctorsReady(*app));
  EXPECT_EQ(app->reply("fieldwaiting", "fieldwaiting "), "Please wait while loading Dr's list");
  app->send("type fieldDoctorSearch ali");
  const QString offered = app->reply("suggestions", "suggestions ");
  EXPECT_TRUE(offered.split(" | ").contains("Dr. Ali Hassan")) << offered.toStdString();
  grabBoth(*app, "msl_field_form_suggestions");
  app->send("type fieldDoctorSearch ali");
  app->reply("suggestions", "suggestions ");
  EXPECT_EQ(app->reply("suggestpick Dr. Ali Hassan", "chose "), "Dr. Ali Hassan");
  app->send("type fieldEvaluation 7");
  ASSERT_TRUE(finishAndSend(*app, {"Cardiolol 50 mg", "Atorvex 20 mg"},
                            "Asked for the new dosing leaflet."));
  grabBoth(*app, "msl_field_authors_after_add");

  // The new date holds both; the own row opens the form with its products.
  ASSERT_TRUE(leadsTo(*app, "tap عمر خالد صالح", "/FieldDetailsView"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(app->reply("text dateChoice", "text dateChoice "), "= 2026-5-10");
  const QStringList added{"Dr. Ali Jaafar", "Dr. Ali Hassan"};
  EXPECT_EQ(gridBecomes(*app, "drName", added), added);
  EXPECT_EQ(fieldCells(app->reply("grid evaluation", "grid ")), QStringList({"0", "7"}));
  EXPECT_EQ(app->reply("gridtap 1 drName", "menu "), "Edit | Delete");
  ASSERT_TRUE(leadsTo(*app, "menuchoose Edit", "/FieldReportFormView"));
  EXPECT_EQ(app->reply("text fieldItems", "text fieldItems "), "= Cardiolol 50 mg, Atorvex 20 mg");
  EXPECT_EQ(app->reply("text fieldMedRep", "text fieldMedRep "), "= رنا سامي حداد");
  EXPECT_EQ(app->reply("text fieldDoctorSearch", "text fieldDoctorSearch "), "= Dr. Ali Hassan");
  grabBoth(*app, "msl_field_form_edit");
  ASSERT_TRUE(leadsTo(*app, "back", "/FieldDetailsView"));
  grabBoth(*app, "msl_field_grid_after_return");
  EXPECT_EQ(app->quit(), 0);

  // After a restart the same representative's doctors come from the cache.
  const QString box = doctorBoxFile();
  ASSERT_FALSE(box.isEmpty());
  const QDateTime written = QFileInfo(box).lastModified();
  const qint64 size = QFileInfo(box).size();
  EXPECT_EQ(valueText(storedPreferences(home_.path()), "previousZone"), "البصرة");
  app = startApp();
  ASSERT_GE(app->waitFor("route /home"), 0) << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  ASSERT_TRUE(leadsTo(*app, "click tile:Services:MSL Dashboard", "/MSLDashboard"));
  ASSERT_TRUE(leadsTo(*app, "tap Field report", "/FieldByNameView"));
  ASSERT_TRUE(leadsTo(*app, "click addFieldReport", "/FieldReportFormView"));
  app->reply("fieldwaiting", "fieldwaiting ");
  EXPECT_EQ(app->reply("gridpick fieldMedRep رنا سامي حداد", "picked "), "رنا سامي حداد");
  // Once the doctors are in, every waiting text shown meanwhile has been recorded.
  ASSERT_TRUE(doctorsReady(*app));
  EXPECT_EQ(app->reply("fieldwaiting", "fieldwaiting "), "none");
  app->send("type fieldDoctorSearch ali");
  EXPECT_TRUE(app->reply("suggestions", "suggestions ").split(" | ").contains("Dr. Ali Hassan"));
  EXPECT_EQ(QFileInfo(box).lastModified(), written);
  EXPECT_EQ(QFileInfo(box).size(), size);
  EXPECT_EQ(app->quit(), 0);
  if (HasFailure()) {
    std::cout << app->err().toStdString() << std::endl;
  }
}

}  // namespace
