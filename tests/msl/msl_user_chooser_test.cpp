// The user chooser of the three MSL forms as it is drawn: each entry once,
// its name in bold over its zone, in Latin and Arabic, the current one on
// light grey, in both themes; pictures of each open chooser go to
// build/screenshots/.
#include <QDir>
#include <QLabel>
#include <QListView>

#include "field_report_fixture.h"
#include "model/design/custom_drop_menu.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "text_draws.h"
#include "view/msl/assessment_form_view.h"
#include "view/msl/field_report_form_view.h"
#include "view/msl/msl_training_form_view.h"
#include "window_clicks.h"

namespace {

const QString kLatinName = QStringLiteral("Rana Haddad");
const QString kLatinZone = QStringLiteral("Erbil");
const QString kArabicName = QStringLiteral("رنا حداد");
const QString kArabicZone = QStringLiteral("البصرة");

struct ChooserCase {
  const char* name;  // of the pictures
  const char* route;
  std::function<DropMenuField*(QWidget* form)> chooser;
};

class MslUserChooserTest : public FieldReportTest,
                           public ::testing::WithParamInterface<ChooserCase> {
 protected:
  void SetUp() override {
    FieldReportTest::SetUp();
    vesko::Vesko().openBox<vesko::Value>("userBox")->put(
        "userList", vesko::List{vesko::Map{{"id", "41"},
                                           {"name", kLatinName.toStdString()},
                                           {"zone", kLatinZone.toStdString()}},
                                vesko::Map{{"id", "42"},
                                           {"name", kArabicName.toStdString()},
                                           {"zone", kArabicZone.toStdString()}}});
    backend_.answerJson(kDrname, successWith({}));  // the field report's doctors of the zone
  }

  // Opens the chooser by a click on it and waits for its entries.
  static DropDownPanel* openByClick(DropMenuField* chooser) {
    // The form is laid out, and in its place, once its route has come in.
    runUntil([&] { return chooser->isVisible() && chooser->height() > 0; });
    runFor(400);
    clickInWindow(chooser);
    runUntil([&] {
      return chooser->panel() && chooser->panel()->listState() == DropDownPanel::ListState::items;
    });
    return chooser->panel();
  }

  // The row widget that shows `name`, or null.
  static QWidget* rowOf(DropDownPanel* panel, const QString& name) {
    for (int row = 0; row < panel->model()->rowCount(); ++row) {
      QWidget* own = panel->listView()->indexWidget(panel->model()->index(row));
      auto* label = own ? own->findChild<QLabel*>("choiceName") : nullptr;
      if (label && label->text() == name) {
        return own;
      }
    }
    return nullptr;
  }

  // The ground the row is drawn on, at its start.
  static QColor groundOf(QWidget* row) { return row->grab().toImage().pixelColor(3, 3); }
  static bool onGrey(QWidget* row) { return groundOf(row) == QColor(0xEE, 0xEE, 0xEE); }

  void saveShot(const char* name, bool dark) {
    const QString folder = QStringLiteral(KESTALON_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    // The application's palette of the theme around the form, as the window shows it; the
    // test's own application keeps the default one.
    host_.setPalette(AppTheme::current().palette);
    const QPixmap shot = host_.grab();
    host_.setPalette(QPalette());
    shot.save(QStringLiteral("%1/msl_chooser_%2_%3.png")
              .arg(folder, QLatin1String(name), dark ? "dark" : "light"));
  }
};

TEST_P(MslUserChooserTest, EachEntryIsDrawnOnceAndTheCurrentOneIsMarked) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    Appearance::instance().setDark(dark);
    auto* form = open<QWidget>(GetParam().route);
    ASSERT_NE(form, nullptr);
    DropMenuField* chooser = GetParam().chooser(form);
    DropDownPanel* panel = openByClick(chooser);
    ASSERT_NE(panel, nullptr);

    // The name and the zone, once each: no second drawing under the row.
    const QStringList drawn = drawnTexts(panel);
    for (const QString& text : {kLatinName, kLatinZone, kArabicName, kArabicZone}) {
      EXPECT_EQ(drawn.count(text), 1)
          << text.toStdString() << " in " << drawn.join(" | ").toStdString();
    }
    QWidget* arabic = rowOf(panel, kArabicName);
    ASSERT_NE(arabic, nullptr);
    EXPECT_TRUE(arabic->findChild<QLabel*>("choiceName")->font().bold());
    EXPECT_FALSE(onGrey(arabic)) << "nothing is chosen yet";
    // The rows read as the theme does: white rows on the dark list were its light ones.
    EXPECT_EQ(groundOf(arabic), dark ? QColor(0x30, 0x30, 0x30) : QColor(Qt::white));
    saveShot(GetParam().name, dark);

    // A click on the Arabic entry chooses it; the list shows it marked next time.
    clickInWindow(arabic);
    ASSERT_TRUE(runUntil([&] { return !chooser->panel(); }));
    EXPECT_EQ(chooser->shownText(), kArabicName);
    panel = openByClick(chooser);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(rowOf(panel, kArabicName), nullptr);
    EXPECT_TRUE(onGrey(rowOf(panel, kArabicName)));
    EXPECT_FALSE(onGrey(rowOf(panel, kLatinName)));
    EXPECT_EQ(drawnTexts(panel).count(kArabicName), 1);
    saveShot((QString(GetParam().name) + "_chosen").toUtf8().constData(), dark);
    chooser->closeMenu();
    backWith();
    ASSERT_TRUE(runUntil([&] { return navigator_->routeNames() == QStringList{"/home"}; }));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms,
    MslUserChooserTest,
    ::testing::Values(ChooserCase{"assessment", "/AssessmentFormView",
                                  [](QWidget* form) -> DropMenuField* {
                                    return static_cast<AssessmentFormView*>(form)->userChoice();
                                  }},
                      ChooserCase{"field_report", "/FieldReportFormView",
                                  [](QWidget* form) -> DropMenuField* {
                                    return static_cast<FieldReportFormView*>(form)->userChoice();
                                  }},
                      ChooserCase{"training", "/MSLTrainingFormView",
                                  [](QWidget* form) -> DropMenuField* {
                                    return static_cast<MSLTrainingFormView*>(form)->traineeChoice();
                                  }}),
    [](const ::testing::TestParamInfo<ChooserCase>& info) { return std::string(info.param.name); });

}  // namespace
