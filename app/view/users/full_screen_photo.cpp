/*
 * Shows one photo on a black page and places it by hand, because the area under the bar has no
 * layout of its own. fit does the placing and runs at construction, on each resize of the area and
 * whenever the image changes state, since the size to use depends on both.
 */
#include "full_screen_photo.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/design/custome_image.h"
#include "model/theme/app_icons.h"
#include "state/navigator.h"
#include "view/users/tap_handler.h"

namespace {

void back() {
  if (Navigator* navigator = Navigator::root()) {
    navigator->back();
  }
}

}  // namespace

FullScreenPhoto::FullScreenPhoto(const QString& url, QWidget* parent) : Screen(parent) {
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setFixedHeight(56);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 0, 8, 0);
  auto* arrow = new QToolButton(bar);
  arrow->setObjectName(QStringLiteral("photoBack"));
  arrow->setAutoRaise(true);
  arrow->setCursor(Qt::PointingHandCursor);
  arrow->setIcon(glyphIcon(AppIcons::arrowLeft(), Qt::white, 22));
  arrow->setIconSize(QSize(22, 22));
  arrow->setFixedSize(44, 44);
  connect(arrow, &QToolButton::clicked, this, [] { back(); });
  barRow->addWidget(arrow);
  barRow->addStretch();
  column->addWidget(bar);

  area_ = new QWidget(this);
  // The filter is installed before the image exists, so fit has to cope with a null image_.
  area_->installEventFilter(this);
  column->addWidget(area_, 1);
  image_ = new CustomeImage(url, std::nullopt, std::nullopt, area_);
  image_->setObjectName(QStringLiteral("fullScreenPhoto"));
  onTap(image_, [] { back(); });
  connect(image_, &NetworkImage::stateChanged, this, [this] { fit(); });
  fit();
}

CustomeImage* FullScreenPhoto::image() const {
  return image_;
}

bool FullScreenPhoto::eventFilter(QObject* watched, QEvent* event) {
  if (watched == area_ && event->type() == QEvent::Resize) {
    fit();
  }
  // The resize is passed on after fitting, not swallowed.
  return Screen::eventFilter(watched, event);
}

void FullScreenPhoto::fit() {
  if (!image_) {
    return;
  }
  // This size stands until the picture has loaded or failed.
  QSize size(100, 100);
  if (image_->state() == NetworkImage::State::loaded) {
    size = image_->naturalSize();
  } else if (image_->state() == NetworkImage::State::failed) {
    size = QSize(400, 300);  // the error picture's own size
  }
  // Leaves 8 pixels free on each side. In an area of 800 x 616 the room is 784 x 600, so a 1600 x
  // 1200 photo shrinks to 784 x 588 and lands at (8, 14). A smaller photo is not enlarged, and an
  // area under 16 pixels gives an invalid room, which skips the scaling.
  const QSize room = area_->size() - QSize(16, 16);
  if (room.isValid() && (size.width() > room.width() || size.height() > room.height())) {
    size = size.scaled(room, Qt::KeepAspectRatio);
  }
  image_->resize(size);
  image_->move((area_->width() - size.width()) / 2, (area_->height() - size.height()) / 2);
}
