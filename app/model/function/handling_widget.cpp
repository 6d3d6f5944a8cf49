#include "model/function/handling_widget.h"

#include <QVBoxLayout>

#include "model/design/waiting_indicator.h"
#include "model/function/status_picture.h"
#include "model/theme/apptextstyle.h"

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
    view = statusColumn(pictureOf(statusRequest_), textOf(statusRequest_), fontStyle15Bold(), this);
  }
  view->setObjectName(QStringLiteral("statusView"));
  statusView_ = view;
  layout()->addWidget(view);
  view->show();
}
