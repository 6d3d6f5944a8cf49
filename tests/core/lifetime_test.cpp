// Runs under AddressSanitizer: a controller whose request outlives its route.
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "gate.h"
#include "state/async.h"
#include "state/controller.h"
#include "state/navigator.h"
#include "state/screen.h"
#include "state/services.h"
#include "wait.h"

namespace {

class SlowController : public Controller {
 public:
  QCoro::Task<> load(Gate* reply) {
    // The coroutine frame keeps this pointer until the body ends, so the writes after the wait
    // land in a live object even when its other owners have let go. The controller must already be
    // held by a shared_ptr when load is called.
    auto self = shared_from_this();
    co_await waitFor(reply);
    text = QStringLiteral("loaded");
    finished = true;
    update();
  }
  void onClose() override { closed = true; }

  QString text = QStringLiteral("loading");
  bool finished = false;
  bool closed = false;
};

class SlowScreen : public Screen {
 public:
  explicit SlowScreen(std::shared_ptr<SlowController> controller)
      : controller_(std::move(controller)), label_(new QLabel(this)) {
    follow(controller_);
    refresh();
  }
  void refresh() override { label_->setText(controller_->text); }

 private:
  std::shared_ptr<SlowController> controller_;
  QLabel* label_;
};

TEST(Lifetime, ControllerOutlivesItsRouteAndTouchesNoDestroyedWidget) {
  Services::instance().reset();
  // load keeps this raw address while it is suspended, so the gate has to live until the answer
  // has been handled.
  Gate reply;
  // Weak, so watching the controller adds no owner.
  std::weak_ptr<SlowController> weak;
  QPointer<QWidget> page;
  Navigator navigator({{"/home", [] { return new QWidget; }},
                       {"/slow", [&] {
                          auto controller =
                              Services::instance().put(std::make_shared<SlowController>());
                          weak = controller;
                          detach(controller->load(&reply));
                          auto* screen = new SlowScreen(controller);
                          page = screen;
                          return screen;
                        }}});
  navigator.resize(300, 200);
  navigator.startWith("/home");
  auto opened = navigator.open("/slow");

  navigator.replaceAll("/home");
  ASSERT_TRUE(runUntil([&] { return page.isNull(); })) << "the route's screen is destroyed";
  auto controller = weak.lock();
  ASSERT_TRUE(controller);
  EXPECT_TRUE(controller->closed);
  // load is still suspended at the gate, so its frame still owns the controller at this point.
  EXPECT_FALSE(controller->finished);
  // The lock above made the test an owner too; if it were kept, weak could not expire and the last
  // wait would fail.
  controller.reset();

  // The answer arrives after the screen has gone.
  QTimer::singleShot(0, &reply, &Gate::opened);
  ASSERT_TRUE(runUntil([&] { return weak.expired(); })) << "released once its work is done";
}

}  // namespace
