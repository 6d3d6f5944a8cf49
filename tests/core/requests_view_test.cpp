// The status view and the snackbars.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "model/design/waiting_indicator.h"
#include "model/function/handling_widget.h"
#include "model/function/snack_exception.h"
#include "state/overlay.h"
#include "wait.h"

namespace {

// One row of the table below: the status to set, the resource path its picture must carry and the
// exact text that goes with it.
struct StatusCase {
  StatusRequest status;
  const char* picture;
  const char* text;
};

class StatusView : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusView, ShowsThePictureAndTextOfTheStatus) {
  const StatusCase& c = GetParam();
  auto* content = new QLabel("rows");
  HandlingWidget view(StatusRequest::success, content);
  view.resize(500, 700);
  view.show();

  view.setStatusRequest(c.status);

  EXPECT_FALSE(content->isVisible());
  ASSERT_NE(view.statusView(), nullptr);
  QWidget* picture = view.statusView()->findChild<QWidget*>("statusPicture");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->property("resource").toString().toStdString(), c.picture);
  // A path that is missing from the resources, or a picture that cannot be decoded, gives a null
  // pixmap, so a correct name without a usable file still fails here.
  EXPECT_FALSE(QPixmap(c.picture).isNull()) << "missing resource " << c.picture;
  EXPECT_EQ(picture->height(), 300);
  auto* text = view.statusView()->findChild<QLabel*>("statusText");
  EXPECT_EQ(text ? text->text().toStdString() : std::string(), c.text);
}

// serverException and unknownError share picture and text. The comparison is exact, so the space
// at the end of their text counts too.
INSTANTIATE_TEST_SUITE_P(
    Statuses,
    StatusView,
    ::testing::Values(
        StatusCase{StatusRequest::fail, ":/assets/img/No_data.png", ""},
        StatusCase{StatusRequest::offlinefailure, ":/assets/img/Noconnection.png",
                   "Please double-check your internet connection and try again."},
        StatusCase{StatusRequest::serverException, ":/assets/img/error.png",
                   "There is an error with the server. Please try again later. "},
        StatusCase{StatusRequest::unknownError, ":/assets/img/error.png",
                   "There is an error with the server. Please try again later. "},
        StatusCase{StatusRequest::timeout, ":/assets/img/timeout.png",
                   "It is taking an unexpectedly long time to load the data. Please try again "
                   "later."}));

TEST(StatusViewStates, SuccessShowsOnlyTheContentFillingTheView) {
  auto* content = new QLabel("rows");
  HandlingWidget view(StatusRequest::loading, content);
  view.resize(400, 300);
  // isVisible() is true only when the ancestors are shown as well, so without show() the check for
  // visible content below would fail.
  view.show();
  EXPECT_NE(qobject_cast<WaitingIndicator*>(view.statusView()), nullptr);
  EXPECT_FALSE(content->isVisible());

  view.setStatusRequest(StatusRequest::success);

  EXPECT_EQ(view.statusView(), nullptr);
  EXPECT_TRUE(content->isVisible());
  // Layouts are applied through posted events. Handling them first gives the content its final
  // geometry, here the whole 400 by 300 area with no margin.
  QCoreApplication::processEvents();
  EXPECT_EQ(content->geometry(), view.rect());
}

TEST(StatusRequestText, IsPrefixedWithTheTypeName) {
  EXPECT_EQ(toString(StatusRequest::offlinefailure), "StatusRequest.offlinefailure");
  EXPECT_EQ(toString(StatusRequest::serverException), "StatusRequest.serverException");
}

// OverlayHost is a singleton that outlives each test, so it is emptied before and after, and the
// host is detached in TearDown() because host_ goes with the fixture.
class Snackbars : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.resize(800, 600);
    OverlayHost::instance().clear();
    OverlayHost::instance().setHost(&host_);
  }
  void TearDown() override {
    OverlayHost::instance().clear();
    OverlayHost::instance().setHost(nullptr);
  }

  // Gives an empty string when nothing is shown or the label is missing, so a test reports a
  // failed expectation instead of crashing.
  static QString shownText(const char* name) {
    QWidget* shown = OverlayHost::instance().currentWidget();
    auto* label = shown ? shown->findChild<QLabel*>(name) : nullptr;
    return label ? label->text() : QString();
  }

  QWidget host_;
};

TEST_F(Snackbars, ShowOneAtATimeInOrderAndOkClosesTheBottomOne) {
  snackException("first");
  snackException("second", "Success", true);

  EXPECT_EQ(shownText("snackTitle"), "Failed");
  EXPECT_EQ(shownText("snackMessage"), "first");
  // The count leaves out the one on screen: two requests, one shown, one waiting.
  EXPECT_EQ(OverlayHost::instance().queued(), 1);
  EXPECT_EQ(OverlayHost::instance().currentDurationMs(), 60000);
  EXPECT_EQ(OverlayHost::instance().currentPosition(), OverlayHost::Position::Bottom);
  QWidget* shown = OverlayHost::instance().currentWidget();
  // QRect::bottom() is top + height - 1, so a gap of 10 pixels in the 600 high host puts it at
  // 589.
  EXPECT_EQ(shown->geometry().bottom(), host_.height() - 10 - 1);
  EXPECT_EQ(shown->findChild<QWidget*>("snackIcon")->property("success").toBool(), false);

  auto* ok = shown->findChild<QPushButton*>("snackOk");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "OK");
  // The click is delivered synchronously and the test runs no event loop before the next checks,
  // so closing the first must bring up the second at once.
  QTest::mouseClick(ok, Qt::LeftButton);

  EXPECT_EQ(shownText("snackTitle"), "Success");
  EXPECT_EQ(shownText("snackMessage"), "second");
  EXPECT_TRUE(OverlayHost::instance()
                  .currentWidget()
                  ->findChild<QWidget*>("snackIcon")
                  ->property("success")
                  .toBool());
  EXPECT_EQ(OverlayHost::instance().queued(), 0);
}

TEST_F(Snackbars, ThePlainOneShowsAtTheTopForThreeSeconds) {
  showTopSnackbar("Update", "Could not apply the patch");

  EXPECT_EQ(OverlayHost::instance().currentPosition(), OverlayHost::Position::Top);
  EXPECT_EQ(OverlayHost::instance().currentDurationMs(), 3000);
  EXPECT_EQ(shownText("snackTitle"), "Update");
  EXPECT_EQ(shownText("snackMessage"), "Could not apply the patch");
  auto* title = OverlayHost::instance().currentWidget()->findChild<QLabel*>("snackTitle");
  auto* message = OverlayHost::instance().currentWidget()->findChild<QLabel*>("snackMessage");
  EXPECT_EQ(title->font().weight(), QFont::Bold);
  EXPECT_EQ(message->font().weight(), QFont::Light);
  // With no name given, findChild matches a push button of whatever name at whatever depth, so an
  // OK button under another name is ruled out too.
  EXPECT_EQ(OverlayHost::instance().currentWidget()->findChild<QPushButton*>(), nullptr);
}

}  // namespace
