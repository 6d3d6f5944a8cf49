// The user chooser of the three MSL forms as it is drawn: each entry once,
// its name in bold over its zone, in Latin and Arabic, the current one on
// light grey with a tick, in both themes; pictures of each open chooser go to
// build/screenshots/.
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <memory>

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
    waitForAnimations(chooser->window());
    clickInWindow(chooser);
    runUntil([&] {
      return chooser->panel() && chooser->panel()->listState() == DropDownPanel::ListState::items;
    });
    return chooser->panel();
  }

  // The row that shows `name`, or -1.
  static int rowOf(DropDownPanel* panel, const QString& name) {
    for (int row = 0; row < panel->model()->rowCount(); ++row) {
      if (panel->model()->index(row).data().toString() == name) {
        return row;
      }
    }
    return -1;
  }
  // The list as it is drawn, with the pointer away from it.
  static QImage drawnList(DropDownPanel* panel) {
    QTest::mouseMove(panel->window()->windowHandle(), QPoint(2, 2));
    runFor(10);
    return panel->listView()->viewport()->grab().toImage();
  }
  // The ground the row is drawn on, at its start.
  static QColor groundOf(DropDownPanel* panel, int row) {
    const QRect rect = panel->listView()->visualRect(panel->model()->index(row));
    return drawnList(panel).pixelColor(rect.topLeft() + QPoint(3, 3));
  }
  // Whether the row lies on the ground of a chosen entry: light grey in the
  // light theme, a grey a little lighter than the dark list in the dark one.
  static bool onGrey(DropDownPanel* panel, int row) {
    return groundOf(panel, row) ==
           (Appearance::instance().isDark() ? QColor(0x4A, 0x4A, 0x4A) : QColor(0xEE, 0xEE, 0xEE));
  }
  // Whether the row shows the tick box of a chosen entry.
  static bool ticked(DropDownPanel* panel, int row) {
    const QRect mark = panel->markRect(row);
    return drawnList(panel).pixelColor(mark.topLeft() + QPoint(9, 3)) == AppColor::peach;
  }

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

    // The name and the zone, once each, in the row; the list draws no text of
    // its own under it.
    const QStringList drawn = drawnTexts(panel);
    const int arabic = rowOf(panel, kArabicName);
    const int latin = rowOf(panel, kLatinName);
    ASSERT_GE(arabic, 0);
    ASSERT_GE(latin, 0);
    for (const int row : {arabic, latin}) {
      std::unique_ptr<QWidget> built(panel->buildRow(row));
      ASSERT_NE(built, nullptr);
      built->resize(300, 60);
      const QStringList own = drawnTexts(built.get());
      const QString name = panel->model()->index(row).data().toString();
      const QString zone = row == arabic ? kArabicZone : kLatinZone;
      for (const QString& text : {name, zone}) {
        EXPECT_EQ(own.count(text), 1)
            << text.toStdString() << " in " << own.join(" | ").toStdString();
        EXPECT_EQ(drawn.count(text), 0) << text.toStdString();
      }
      EXPECT_TRUE(built->findChild<QLabel*>("choiceName")->font().bold());
    }
    EXPECT_FALSE(onGrey(panel, arabic)) << "nothing is chosen yet";
    EXPECT_FALSE(ticked(panel, arabic));
    // The rows read as the theme does: white rows on the dark list were its light ones.
    EXPECT_EQ(groundOf(panel, arabic), dark ? QColor(0x30, 0x30, 0x30) : QColor(Qt::white));
    saveShot(GetParam().name, dark);

    // A click on the Arabic entry chooses it; the list shows it marked next time.
    QListView* list = panel->listView();
    clickInWindow(list->viewport(), list->visualRect(panel->model()->index(arabic)).center());
    ASSERT_TRUE(runUntil([&] { return !chooser->panel(); }));
    EXPECT_EQ(chooser->shownText(), kArabicName);
    panel = openByClick(chooser);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(rowOf(panel, kArabicName), arabic);
    // Marked with the pointer away: on grey, and a tick.
    EXPECT_TRUE(onGrey(panel, arabic));
    EXPECT_TRUE(ticked(panel, arabic));
    EXPECT_FALSE(onGrey(panel, latin));
    EXPECT_FALSE(ticked(panel, latin));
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
