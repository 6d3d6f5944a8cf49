/*
 * Drives dialogs, the date picker and the app bar through a real Navigator inside a host widget.
 * The fixture catches the content of each dialog as the navigator announces it, and the tests find
 * buttons and labels in it by object name or type, then click them. They check the route stack and
 * the callbacks afterwards. Date picks are tasks that finish after their dialog closes, so a test
 * awaits them before it reads the text.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "await.h"
#include "model/design/dialogs.h"
#include "model/design/my_app_bar.h"
#include "model/function/date_pick.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "state/services.h"
#include "wait.h"

namespace {

class LookDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    Services::instance().reset();
    OverlayHost::instance().clear();
    OverlayHost::instance().setHost(&host_);
    host_.resize(600, 500);
    std::vector<RouteDef> routes{{"/home", [] { return new QLabel("home"); }},
                                 {"/list", [] { return new QLabel("list"); }}};
    navigator_ = new Navigator(routes, 0, &host_);
    navigator_->resize(600, 500);
    navigator_->startWith("/home");
    // Each new dialog replaces content_, so button() searches the latest one.
    QObject::connect(navigator_, &Navigator::dialogShown, &host_,
                     [this](QWidget* content, int) { content_ = content; });
    host_.show();
  }
  void TearDown() override {
    delete navigator_;
    // The overlay host is a singleton that outlives the fixture, so it must drop its pointer
    // before host_ is destroyed.
    OverlayHost::instance().setHost(nullptr);
  }
  QPushButton* button(const char* name) { return content_->findChild<QPushButton*>(name); }

  QWidget host_;
  Navigator* navigator_ = nullptr;
  // Becomes null when the dialog's widget is deleted; button() dereferences it, so tests assert it
  // first.
  QPointer<QWidget> content_;
};

TEST_F(LookDialogs, AButtonClosesTheDialogFirstAndThenRunsItsAction) {
  std::vector<QString> seen;
  const int depthBefore = navigator_->depth();
  dialogWithBtn(
      DialogType::question, "Delete?", "Yes",
      [&] { seen.push_back(QString("yes at depth %1").arg(navigator_->depth())); }, "No",
      [&] { seen.push_back("no"); });
  ASSERT_TRUE(content_);
  EXPECT_TRUE(navigator_->isDialogOnTop());
  // The object names don't follow the meaning: dialogCancel carries the first label and action,
  // dialogOk the second.
  EXPECT_EQ(button("dialogCancel")->text(), "Yes");
  EXPECT_EQ(button("dialogOk")->text(), "No");
  button("dialogCancel")->click();
  button("dialogCancel")->click();  // a second press while it closes
  button("dialogOk")->click();
  EXPECT_EQ(seen, (std::vector<QString>{QString("yes at depth %1").arg(depthBefore)}));
  EXPECT_EQ(navigator_->depth(), depthBefore);
}

TEST_F(LookDialogs, ADialogClosesOnceWhateverClosesIt) {
  int runs = 0;
  navigator_->replaceAll("/home");
  dialogWithBtn(
      DialogType::warning, "Sure?", "Yes", [&] { ++runs; }, "No", [&] { ++runs; });
  ASSERT_TRUE(content_);
  // Guarded, because going back may delete the button before the late click.
  QPointer<QPushButton> ok = button("dialogOk");
  navigator_->back();  // back closes it
  EXPECT_FALSE(navigator_->isDialogOnTop());
  if (ok) {
    ok->click();  // still on screen while it animates away
  }
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
}

TEST_F(LookDialogs, ABodyReplacesTitleAndDescription) {
  dialogWithBtn(DialogType::info, "Title", "Cancel", {}, "Proceed", {},
                {.body = new QLabel("the form"), .desc = "words"});
  ASSERT_TRUE(content_);
  EXPECT_EQ(content_->findChild<QLabel*>("dialogTitle"), nullptr);
  EXPECT_EQ(content_->findChild<QLabel*>("dialogDesc"), nullptr);
  dialogWithoutBtn("Success", "Saved", DialogType::success);
  ASSERT_TRUE(content_);
  EXPECT_EQ(content_->findChild<QLabel*>("dialogTitle")->text(), "Success");
  EXPECT_LE(content_->width(), 450);
}

TEST_F(LookDialogs, DatePickerWritesTheChosenDateAndCancelKeepsTheText) {
  TextEditingController date("old");
  auto picking = datePickSynf(&date, {.initialDisplayDate = QDate(2025, 1, 1)});
  ASSERT_TRUE(content_);
  auto* picker = content_->findChild<DatePicker*>();
  ASSERT_NE(picker, nullptr);
  // initialDisplayDate does not set the selection, which starts at today.
  EXPECT_EQ(picker->selectedDate(), QDate::currentDate());
  picker->setSelectedDate(QDate(2025, 1, 5));
  picker->confirmButton()->click();
  awaitTask(std::move(picking));
  // Month and day have no leading zeros: 5 January gives "2025-1-5", not "2025-01-05".
  EXPECT_EQ(date.text(), "2025-1-5");

  auto cancelling = datePickSynf(&date);
  content_->findChild<DatePicker*>()->cancelButton()->click();
  awaitTask(std::move(cancelling));
  EXPECT_EQ(date.text(), "2025-1-5");

  auto empty = datePickSynf(&date);
  auto* second = content_->findChild<DatePicker*>();
  second->setSelectedDate(std::nullopt);
  second->confirmButton()->click();  // no date: nothing happens
  // The dialog is still open and its task unfinished, so the test has to cancel before it can
  // await.
  EXPECT_TRUE(navigator_->isDialogOnTop());
  second->cancelButton()->click();
  awaitTask(std::move(empty));
}

TEST_F(LookDialogs, AppBarArrowGoesBackOrHome) {
  auto first = navigator_->open("/list");
  ASSERT_EQ(navigator_->routeNames(), (QStringList{"/home", "/list"}));
  // The page is the bar's parent and deletes it, so the pointer must not be used once goBack has
  // closed the page.
  auto* back = new MyAppBar("List", true, std::nullopt, nullptr, 70, navigator_->topPage());
  back->goBack();
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
  awaitTask(std::move(first));

  auto second = navigator_->open("/list");
  auto* home = new MyAppBar("List", false, std::nullopt, nullptr, 70, navigator_->topPage());
  home->goBack();
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
  awaitTask(std::move(second));
}

}  // namespace
