// The trainings end to end: the real bundle against the sandbox under a
// private X server, driven through the test-only driver: the demo MSL finds a
// trainee, records a training with a colleague, reads the summary and the
// records, saves an edit unchanged, and the team leader reads without the
// buttons that change trainings; pictures of the four screens in both themes.
#include "e2e_session.h"

namespace {

class MslTrainingE2e : public BundleTest {
 protected:
  // Asks `command` until its reply holds `part` (a reload may still be under way).
  static QString replyHolding(App& app,
                              const QString& command,
                              const QString& prefix,
                              const QString& part) {
    return answerWhen([&] { return app.reply(command, prefix); },
                      [&](const QString& reply) { return reply.contains(part); });
  }
  // The lines of the last record ("4: [a] | [b]" gives b).
  static QString lastRecord(const QString& records) {
    return records.section("] | [", -1).section("[", -1).chopped(1);
  }
};

TEST_F(MslTrainingE2e, MslRecordsATrainingAndSavesEditsUnchanged) {
  auto app = signIn("msl@kestalon.demo", "DemoMsl-2026");
  ASSERT_TRUE(leadsTo(*app, "click tile:Services:MSL Dashboard", "/MSLDashboard"))
      << app->err().toStdString();
  ASSERT_TRUE(leadsTo(*app, "tap Training", "/TrainingDataView"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(app->reply("rows", "rows "), "Zahraa Mahdi | رنا سامي حداد");
  grabBoth(*app, "msl_training_trainees");

  // The search folds letter case; the clear button brings everyone back.
  app->send("type trainingSearch zAHRAA");
  EXPECT_EQ(replyHolding(*app, "rows", "rows ", "Zahraa"), "Zahraa Mahdi");
  app->send("type trainingSearch xyz");
  EXPECT_EQ(replyHolding(*app, "visible noDataPicture", "visible noDataPicture ", "yes"), "yes");
  EXPECT_EQ(app->reply("visible trainingSearch", "visible trainingSearch "), "yes");
  grabBoth(*app, "msl_training_trainees_no_match");
  app->send("click clearTrainingSearch");
  EXPECT_EQ(replyHolding(*app, "rows", "rows ", "رنا"), "Zahraa Mahdi | رنا سامي حداد");

  // A new training of both kinds with the MSL Junior.
  ASSERT_TRUE(leadsTo(*app, "click addTraining", "/MSLTrainingFormView"));
  EXPECT_EQ(app->reply("date trainingDate 2026-5-10", "dated "), "trainingDate");
  EXPECT_EQ(app->reply("gridpick trainee رنا سامي حداد", "picked "), "رنا سامي حداد");
  for (const char* product : {"Amoxiclav 625 mg", "Cardiolol 50 mg", "Others"}) {
    EXPECT_EQ(app->reply(QStringLiteral("droppick trainingProducts %1").arg(product), "picked "),
              QStringLiteral("trainingProducts %1").arg(product));
  }
  app->reply("dropshut trainingProducts", "shut ");
  for (const char* kind : {"Training", "Role Play"}) {
    EXPECT_EQ(app->reply(QStringLiteral("droppick trainingKinds %1").arg(kind), "picked "),
              QStringLiteral("trainingKinds %1").arg(kind));
  }
  app->reply("dropshut trainingKinds", "shut ");
  EXPECT_EQ(app->reply("droppick trainingTeam منى فاضل علي", "picked "), "trainingTeam منى فاضل علي");
  app->reply("dropshut trainingTeam", "shut ");
  app->send("type trainingEvaluation 8");
  EXPECT_EQ(app->reply("text trainingProducts", "text trainingProducts "),
            "= Amoxiclav 625 mg, Cardiolol 50 mg, Others");
  EXPECT_EQ(app->reply("text trainingTeam", "text trainingTeam "), "= منى فاضل علي");
  grabBoth(*app, "msl_training_form");
  ASSERT_TRUE(leadsTo(*app, "click sendTraining", "/TrainingDataView"));
  EXPECT_TRUE(app->dialogShows("Training has been successfully completed"));
  dismiss(*app, "Training has been successfully completed");
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(answerOnce([&] { return app->reply("rows", "rows "); }, "Zahraa Mahdi | رنا سامي حداد"),
            "Zahraa Mahdi | رنا سامي حداد");
  grabBoth(*app, "msl_training_trainees_after_add");

  // The summary counts the new training with the seeded ones.
  ASSERT_TRUE(leadsTo(*app, "listtap رنا سامي حداد", "/ViewTrainingDetailsView"));
  ASSERT_TRUE(loaded(*app));
  const QString summary = replyHolding(*app, "trainingsummary", "trainingsummary ", "Name");
  for (const char* line : {"Name: رنا سامي حداد", "Last Training At 2026-5-10",
                           "Amoxiclav 625 mg, Cardiolol 50 mg, Selling Skills, Glucomet XR 500 "
                           "mg, Others",
                           "Amoxiclav 625 mg: 4 times", "Others: 1 times", "Training: 3 times",
                           "Role Play: 3 times", "7.67/ 10"}) {
    EXPECT_TRUE(summary.contains(line)) << line << " in " << summary.toStdString();
  }
  grabBoth(*app, "msl_training_summary");

  // The new record reads the junior's name, " ,", the MSL's name and a blank.
  ASSERT_TRUE(leadsTo(*app, "click showTrainingDetails", "/ViewTrainingMoreDetailsView"));
  ASSERT_TRUE(loaded(*app));
  QString records = replyHolding(*app, "trainingrecords", "trainingrecords ", "2026-5-10");
  EXPECT_TRUE(records.startsWith("4: ")) << records.toStdString();
  EXPECT_EQ(lastRecord(records),
            "Date of Training: 2026-5-10; Items: Amoxiclav 625 mg, Cardiolol 50 mg, Others; "
            "Type of Training: Training, Role Play; Role Play Evaluation: 8; "
            "Trainer By: منى فاضل علي ,عمر خالد صالح ");
  grabBoth(*app, "msl_training_records");

  // Edit and Update without changes: the same trainer text comes back.
  ASSERT_TRUE(leadsTo(*app, "trainingpress 3 edit", "/MSLTrainingFormView"));
  EXPECT_EQ(app->reply("text trainingTeam", "text trainingTeam "), "= منى فاضل علي");
  grabBoth(*app, "msl_training_form_edit");
  ASSERT_TRUE(leadsTo(*app, "click sendTraining", "/ViewTrainingMoreDetailsView"));
  EXPECT_TRUE(app->dialogShows("Training has been successfully updated"));
  dismiss(*app, "Training has been successfully updated");
  ASSERT_TRUE(loaded(*app));
  records = replyHolding(*app, "trainingrecords", "trainingrecords ", "2026-5-10");
  EXPECT_TRUE(lastRecord(records).endsWith("Trainer By: منى فاضل علي ,عمر خالد صالح "))
      << records.toStdString();

  // A seeded plain training opens without its stored 0 and saves unchanged.
  ASSERT_TRUE(leadsTo(*app, "trainingpress 0 edit", "/MSLTrainingFormView"));
  EXPECT_EQ(app->reply("text trainingEvaluation", "text trainingEvaluation "), "=");
  ASSERT_TRUE(leadsTo(*app, "click sendTraining", "/ViewTrainingMoreDetailsView"));
  EXPECT_TRUE(app->dialogShows("Training has been successfully updated"));
  dismiss(*app, "Training has been successfully updated");
  ASSERT_TRUE(loaded(*app));
  records = replyHolding(*app, "trainingrecords", "trainingrecords ", "Trainer By: عمر خالد صالح");
  EXPECT_TRUE(records.section("] | [", 0, 0).contains("Role Play Evaluation: 0; "))
      << records.toStdString();
  grabBoth(*app, "msl_training_records_after_edit");

  ASSERT_TRUE(leadsTo(*app, "back", "/ViewTrainingDetailsView"));
  ASSERT_TRUE(leadsTo(*app, "back", "/TrainingDataView"));
  ASSERT_TRUE(leadsTo(*app, "back", "/MSLDashboard"));
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(MslTrainingE2e, LeaderReadsTrainingsWithoutChanges) {
  auto app = signIn("leader@kestalon.demo", "DemoLead-2026");
  ASSERT_TRUE(leadsTo(*app, "click tile:Dashboard:MSL Dashboard", "/MSLDashboard"))
      << app->err().toStdString();
  ASSERT_TRUE(leadsTo(*app, "tap Training", "/TrainingDataView"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(app->reply("visible addTraining", "visible addTraining "), "no");
  ASSERT_TRUE(leadsTo(*app, "listtap Zahraa Mahdi", "/ViewTrainingDetailsView"));
  ASSERT_TRUE(loaded(*app));
  ASSERT_TRUE(leadsTo(*app, "click showTrainingDetails", "/ViewTrainingMoreDetailsView"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_TRUE(app->reply("trainingrecords", "trainingrecords ").startsWith("2: "));
  EXPECT_EQ(app->reply("visible editTraining", "visible editTraining "), "no");
  EXPECT_EQ(app->reply("visible deleteTraining", "visible deleteTraining "), "no");
  grabBoth(*app, "msl_training_records_leader");
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
