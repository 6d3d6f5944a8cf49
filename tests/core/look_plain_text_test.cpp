// Texts from the backend or a user are drawn as written, never as markup: a
// notice with a heading and a picture of a local file stays a line of text,
// and the file is not read.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QVBoxLayout>

#include "model/design/custom_drop_menu.h"
#include "model/design/dialogs.h"
#include "model/design/list_rows.h"
#include "model/design/my_app_bar.h"
#include "model/function/snack_exception.h"
#include "requests_fixture.h"
#include "view/notification/notification_card.h"
#include "wait.h"
#include "widgets/network_image.h"

namespace {

class PlainTexts : public RequestsTest {
 protected:
  void SetUp() override {
    RequestsTest::SetUp();
    // A picture that rich text would load and draw 300 px high.
    probe_ = dir_.filePath("probe.png");
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(probe_));
    markup_ = QStringLiteral(R"(<h1 style="color:red">Your account is closed</h1>)") +
              QStringLiteral(R"(<img src="file://%1" width="300" height="300">)").arg(probe_);
  }

  // Every label under `root` that holds the markup shows it literally and
  // draws no picture; so does every tooltip.
  void expectLiteral(QWidget* root, int expectedLabels) {
    int labels = 0;
    for (QLabel* label : root->findChildren<QLabel*>()) {
      if (label->text().startsWith("<h1")) {
        ++labels;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        EXPECT_LT(label->sizeHint().height(), 150) << label->objectName().toStdString();
      }
    }
    EXPECT_EQ(labels, expectedLabels);
    for (QWidget* widget : root->findChildren<QWidget*>()) {
      if (widget->toolTip().contains("h1")) {
        QTextDocument shown;
        shown.setHtml(widget->toolTip());
        EXPECT_TRUE(shown.toPlainText().startsWith("<h1")) << widget->toolTip().toStdString();
      }
    }
  }

  QTemporaryDir dir_;
  QString probe_;
  QString markup_;
};

TEST_F(PlainTexts, MarkupWouldDrawThePictureWhereQtGuesses) {
  // What the shared pieces guard against: Qt's own guess draws the file.
  QLabel guessed(markup_);
  EXPECT_GE(guessed.sizeHint().height(), 300);
}

TEST_F(PlainTexts, DialogsShowTitleAndTextAsWritten) {
  dialogWithoutBtn(markup_, markup_, DialogType::info);
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  expectLiteral(navigator_->topPage(), 2);
  navigator_->back();
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));

  dialogWithBtn(
      DialogType::question, markup_, "No", [] {}, "Yes", [] {}, {.desc = markup_});
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  expectLiteral(navigator_->topPage(), 2);
}

TEST_F(PlainTexts, SnackbarsShowTitleAndMessageAsWritten) {
  snackException(markup_, markup_);
  ASSERT_NE(OverlayHost::instance().currentWidget(), nullptr);
  expectLiteral(OverlayHost::instance().currentWidget(), 2);
  OverlayHost::instance().closeCurrent();

  showTopSnackbar(markup_, markup_);
  ASSERT_NE(OverlayHost::instance().currentWidget(), nullptr);
  expectLiteral(OverlayHost::instance().currentWidget(), 2);
}

TEST_F(PlainTexts, RowsBarAndDropDownShowTheirTextsAsWritten) {
  QWidget screen;
  screen.resize(320, 600);
  auto* column = new QVBoxLayout(&screen);
  column->addWidget(new CustomListTile(markup_, markup_, &screen));
  column->addWidget(new SurveyDesign(
      markup_, [] {}, &screen));
  column->addWidget(new CustomTextLabel(markup_, &screen));
  // Narrow: the title is cut and the whole goes into the tooltip.
  column->addWidget(new MyAppBar(markup_, true, QList<QWidget*>{}, nullptr, 70, &screen));
  CustomDropMenuArgs menu;
  menu.items = {markup_};
  menu.selectedItem = markup_;
  column->addWidget(new CustomDropMenu(menu, &screen));
  screen.show();
  runFor(20);
  expectLiteral(&screen, 6);
}

TEST_F(PlainTexts, NotificationCardShowsTitleAndBodyAsWritten) {
  NotificationsModel item;
  item.notificationId = 9;
  item.notificationTimestamp = "2026-12-02 10:00:00";
  item.notificationTitle = markup_;
  item.notificationBody = markup_;
  NotificationCard card([](const QString&) {});
  card.setItem(item, "1 days ago");
  card.resize(400, 120);
  card.show();
  runFor(20);
  expectLiteral(&card, 2);
}

TEST_F(PlainTexts, NetworkPicturesTakeOnlyWebAddresses) {
  for (const QString& address :
       {QUrl::fromLocalFile(probe_).toString(), QStringLiteral("file://host/share/probe.png"),
        QStringLiteral("qrc:/assets/img/l1.png"), QStringLiteral("ftp://127.0.0.1/probe.png"),
        probe_}) {
    NetworkImage::Args args;
    args.url = QUrl(address);
    args.size = QSize(40, 40);
    NetworkImage image(args);
    ASSERT_TRUE(runUntil([&] { return image.state() != NetworkImage::State::loading; }))
        << address.toStdString();
    EXPECT_EQ(image.state(), NetworkImage::State::failed) << address.toStdString();
  }
}

}  // namespace
