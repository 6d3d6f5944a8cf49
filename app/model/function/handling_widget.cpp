#include "model/function/handling_widget.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "model/design/waiting_indicator.h"
#include "model/theme/apptextstyle.h"
#include "widgets/plain_text.h"

namespace {

constexpr int kPictureHeight = 300;

// A picture 300 high, as wide as its proportions ask when there is room,
// stretched to fill whatever box it gets.
class StatusPicture : public QWidget {
 public:
  StatusPicture(const QString& resource, QWidget* parent) : QWidget(parent), pixmap_(resource) {
    setObjectName(QStringLiteral("statusPicture"));
    setProperty("resource", resource);
    setFixedHeight(kPictureHeight);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  }

  QSize sizeHint() const override {
    if (pixmap_.isNull() || pixmap_.height() == 0) {
      return {kPictureHeight, kPictureHeight};
    }
    return {kPictureHeight * pixmap_.width() / pixmap_.height(), kPictureHeight};
  }
  QSize minimumSizeHint() const override { return {1, kPictureHeight}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), pixmap_);
  }

 private:
  QPixmap pixmap_;
};

}  // namespace

HandlingWidget::HandlingWidget(StatusRequest statusRequest, QWidget* content, QWidget* parent)
    : QWidget(parent), statusRequest_(statusRequest), content_(content) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (content_) {
    layout->addWidget(content_);
  }
  rebuild();
}

void HandlingWidget::setStatusRequest(StatusRequest statusRequest) {
  if (statusRequest == statusRequest_) {
    return;
  }
  statusRequest_ = statusRequest;
  rebuild();
}

QString HandlingWidget::pictureOf(StatusRequest statusRequest) {
  switch (statusRequest) {
    case StatusRequest::fail:
      return QStringLiteral(":/assets/img/No_data.png");
    case StatusRequest::offlinefailure:
      return QStringLiteral(":/assets/img/Noconnection.png");
    case StatusRequest::unknownError:
    case StatusRequest::serverException:
      return QStringLiteral(":/assets/img/error.png");
    case StatusRequest::timeout:
      return QStringLiteral(":/assets/img/timeout.png");
    case StatusRequest::loading:
    case StatusRequest::success:
      break;
  }
  return QString();
}

QString HandlingWidget::textOf(StatusRequest statusRequest) {
  switch (statusRequest) {
    case StatusRequest::offlinefailure:
      return QStringLiteral("Please double-check your internet connection and try again.");
    case StatusRequest::unknownError:
    case StatusRequest::serverException:
      return QStringLiteral("There is an error with the server. Please try again later. ");
    case StatusRequest::timeout:
      return QStringLiteral(
          "It is taking an unexpectedly long time to load the data. Please try again later.");
    case StatusRequest::loading:
    case StatusRequest::success:
    case StatusRequest::fail:
      break;
  }
  return QString();
}

void HandlingWidget::rebuild() {
  delete statusView_;
  const bool success = statusRequest_ == StatusRequest::success;
  if (content_) {
    content_->setVisible(success);
  }
  if (success) {
    return;
  }
  QWidget* view = nullptr;
  if (statusRequest_ == StatusRequest::loading) {
    view = new WaitingIndicator(50, Qt::AlignCenter, this);
  } else {
    view = new QWidget(this);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(new StatusPicture(pictureOf(statusRequest_), view), 0, Qt::AlignHCenter);
    const QString text = textOf(statusRequest_);
    if (!text.isEmpty()) {
      auto* label = new PlainLabel(text, view);
      label->setObjectName(QStringLiteral("statusText"));
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignCenter);
      label->setContentsMargins(10, 10, 10, 10);
      fontStyle15Bold().applyTo(label);
      column->addWidget(label);
    }
    column->addStretch(1);
  }
  view->setObjectName(QStringLiteral("statusView"));
  statusView_ = view;
  layout()->addWidget(view);
  view->show();
}
