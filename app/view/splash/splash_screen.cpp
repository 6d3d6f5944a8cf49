#include "splash_screen.h"

#include <QCoreApplication>
#include <QImageReader>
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
#include "view/splash/splash_caption.h"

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

// The logo's first picture, read by the built-in PNG reader alone: a reader
// left to find the format itself loads every image plug-in to ask it.
QPixmap firstLogoPicture() {
  QImageReader reader(QStringLiteral(":/assets/img/animated_logo_first.png"), "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

// The scrolling column of the splash, sized by its content alone: the area's
// own size hint reads the font, which the first frame does without.
class SplashScroll : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QSize(); }
};

}  // namespace

SplashScreen::SplashScreen(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("SplashScreen"));
  // White in both themes. The first frame draws no text in the usual fonts
  // (see SplashCaption), so that it needs no font database.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(
      QStringLiteral("#SplashScreen { background: white; }"
                     "#SplashScreen QScrollArea, #SplashScreen QScrollArea > QWidget > QWidget"
                     " { background: transparent; }"));

  auto* scroll = new SplashScroll(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* column = new QWidget;
  column->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(column);
  layout->setAlignment(Qt::AlignCenter);

  // The first frame shows the logo's first picture, a plain PNG; the animation
  // (whose GIF reader is a plug-in to load) starts once the splash is on
  // screen.
  logo_ = new QLabel(column);
  logo_->setPixmap(firstLogoPicture());
  logo_->setAlignment(Qt::AlignCenter);
  layout->addWidget(logo_, 0, Qt::AlignHCenter);
  layout->addWidget(new WaitingIndicator(50, Qt::AlignCenter, column), 0, Qt::AlignHCenter);
  layout->addSpacing(20);
  layout->addWidget(
      new SplashCaption(QStringLiteral("Initializing Kestalon, please wait..."), 16, column), 0,
      Qt::AlignHCenter);
  scroll->setWidget(column);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);

  // The checks start once the splash is on screen, so that their network
  // set-up does not hold back the window's first appearance; never before
  // the navigator has finished building this route, since a check that ends
  // at once replaces the stack.
  service_ = Services::instance().get<MyService>();
  QTimer::singleShot(kUnpaintedStartMs, this, [this] { afterFirstPaint(); });
}

void SplashScreen::paintEvent(QPaintEvent* event) {
  Screen::paintEvent(event);
  if (!started_ && isVisible()) {
    QTimer::singleShot(0, this, [this] { afterFirstPaint(); });
  }
}

void SplashScreen::afterFirstPaint() {
  if (started_) {
    return;
  }
  started_ = true;
  auto* movie = new QMovie(QStringLiteral(":/assets/img/animated_logo.gif"), QByteArray(), logo_);
  logo_->setMovie(movie);
  movie->start();
  detach(runChecks(service_));
}
