#pragma once

// The feedback, catalogue and gallery screens against the fake backend: the
// screen fixture with a time server of its own, opened files recorded and no
// file pick answered in advance after a test.
#include "fake_sntp.h"
#include "screen_fixture.h"
#include "state/file_opener.h"
#include "state/file_picker.h"
#include "widgets/network_image.h"
#include "widgets/wrapped_text.h"

#include <QNetworkAccessManager>

class TeamServicesTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    savedServer_ = DeploymentSettings::instance().timeServer();
    DeploymentSettings::instance().setTimeServer(sntp_.address());
    FileOpener::recordInstead(true);
    FileOpener::clearRecorded();
  }
  void TearDown() override {
    FilePicker::clearAnswers();
    // The cards' pictures share one client: a connection it opened and did not
    // need would keep the backend waiting for a request.
    runFor(200);
    NetworkImage::manager()->clearConnectionCache();
    ScreenFixture::TearDown();
    DeploymentSettings::instance().setTimeServer(savedServer_);
  }

  // Runs `task` to its end (bounded).
  static void finish(QCoro::Task<> task) {
    bool done = false;
    detach([](QCoro::Task<> t, bool* d) -> QCoro::Task<> {
      co_await std::move(t);
      *d = true;
    }(std::move(task), &done));
    EXPECT_TRUE(runUntil([&] { return done; }));
  }

  // Whether every text of `card` is shown whole: each as high as its lines
  // need at its width, and inside the card.
  static ::testing::AssertionResult readsWhole(QWidget* card) {
    const QList<WrappedText*> texts = card->findChildren<WrappedText*>();
    if (texts.isEmpty()) {
      return ::testing::AssertionFailure() << "no texts";
    }
    for (WrappedText* text : texts) {
      if (!text->isVisibleTo(card)) {
        continue;
      }
      const QRect place(text->mapTo(card, QPoint(0, 0)), text->size());
      if (text->height() < text->heightForWidth(text->width()) || !card->rect().contains(place)) {
        return ::testing::AssertionFailure()
               << text->text().left(40).toStdString() << ": " << text->height() << " of "
               << text->heightForWidth(text->width()) << " high, in a card of " << card->height();
      }
    }
    return ::testing::AssertionSuccess();
  }

  FakeSntp sntp_;
  QString savedServer_;
};
