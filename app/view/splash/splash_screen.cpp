#include "splash_screen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMovie>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "control/my_service.h"
#include "model/design/waiting_indicator.h"
#include "model/function/initialize_check.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"

namespace {

QCoro::Task<> runChecks(std::shared_ptr<MyService> service) {
  auto check = std::make_shared<InitializeCheck>(service);
  co_await check->initializeCheck();
  const bool logedIn = service->prefs().getBool(QStringLiteral("logedIn")).value_or(false);
  if (Navigator* navigator = Navigator::root()) {
    navigator->replaceAll(logedIn ? QStringLiteral("/home") : QStringLiteral("/SignIn"));
  }
  check->routed();
}

}  // namespace

SplashScreen::SplashScreen(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("SplashScreen"));
  // White in both themes, the caption black and bold. One sheet for the whole
  // screen, and one font for all of it, so that the first frame loads a
  // single font.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(
      QStringLiteral("#SplashScreen { background: white; }"
                     "#SplashScreen * { font-weight: 700; font-size: 16px; }"
                     "#SplashScreen QLabel { color: black; }"
                     "#SplashScreen QScrollArea, #SplashScreen QScrollArea > QWidget > QWidget"
                     " { background: transparent; }"));

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* column = new QWidget;
  column->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(column);
  layout->setAlignment(Qt::AlignCenter);

  auto* logo = new QLabel(column);
  auto* movie = new QMovie(QStringLiteral(":/assets/img/animated_logo.gif"), QByteArray(), logo);
  logo->setMovie(movie);
  logo->setAlignment(Qt::AlignCenter);
  movie->start();
  layout->addWidget(logo, 0, Qt::AlignHCenter);
  layout->addWidget(new WaitingIndicator(50, Qt::AlignCenter, column), 0, Qt::AlignHCenter);
  layout->addSpacing(20);
  auto* caption = new QLabel(QStringLiteral("Initializing Kestalon, please wait..."), column);
  caption->setAlignment(Qt::AlignCenter);
  layout->addWidget(caption, 0, Qt::AlignHCenter);
  scroll->setWidget(column);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);

  // The checks start once the splash is on screen, so that their network
  // set-up does not hold back the window's first appearance; never before
  // the navigator has finished building this route, since a check that ends
  // at once replaces the stack.
  service_ = Services::instance().get<MyService>();
  QTimer::singleShot(kUnpaintedStartMs, this, [this] { startChecks(); });
}

void SplashScreen::paintEvent(QPaintEvent* event) {
  Screen::paintEvent(event);
  if (!started_ && isVisible()) {
    QTimer::singleShot(0, this, [this] { startChecks(); });
  }
}

void SplashScreen::startChecks() {
  if (started_) {
    return;
  }
  started_ = true;
  detach(runChecks(service_));
}
