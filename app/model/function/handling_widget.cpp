/*
 * Swaps a screen's content for a waiting indicator or a failure picture as its load status
 * changes. Both setStatusRequest overloads store the status and the empty flag, shownStatus folds
 * the two into the status to display, and rebuild runs when that differs from built_, the status
 * last drawn. The content stays in the layout throughout and is only hidden or shown, while the
 * status view is deleted on each rebuild and made anew unless the content is shown.
 */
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
  // Passing false also clears the flag left by an earlier call for an empty list.
  setStatusRequest(statusRequest, false);
}

void HandlingWidget::setStatusRequest(StatusRequest statusRequest, bool empty) {
  statusRequest_ = statusRequest;
  empty_ = empty;
  // After fail, a success with no rows still shows fail, so nothing is rebuilt; a repeated loading
  // likewise keeps the same indicator.
  if (built_ != shownStatus()) {
    rebuild();
  }
}

StatusRequest HandlingWidget::shownStatus() const {
  return statusRequest_ == StatusRequest::success && empty_ ? StatusRequest::fail : statusRequest_;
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

QWidget* HandlingWidget::statusViewOf(StatusRequest statusRequest, QWidget* parent) {
  QWidget* view = nullptr;
  if (statusRequest == StatusRequest::loading) {
    view = new WaitingIndicator(50, Qt::AlignCenter, parent);
  } else {
    view = statusColumn(pictureOf(statusRequest), textOf(statusRequest), fontStyle15Bold(), parent);
  }
  view->setObjectName(QStringLiteral("statusView"));
  return view;
}

void HandlingWidget::rebuild() {
  // Deleting the widget also takes it out of the layout and nulls the QPointer, so statusView() is
  // null when success returns early below.
  delete statusView_;
  const StatusRequest shown = shownStatus();
  built_ = shown;
  const bool success = shown == StatusRequest::success;
  if (content_) {
    content_->setVisible(success);
  }
  if (success) {
    return;
  }
  QWidget* view = statusViewOf(shown, this);
  statusView_ = view;
  layout()->addWidget(view);
  view->show();
}
