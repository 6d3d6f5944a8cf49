#pragma once

#include <QPointer>
#include <QWidget>

#include "control/status_request.h"

// The status view of a list screen: the screen's content on `success`, the
// waiting indicator on `loading`, otherwise the picture (and explanation) of
// the failure. Owns `content` (as its child) for its whole life; screens keep
// one and call setStatusRequest() on refresh. UI thread only.
class HandlingWidget : public QWidget {
  Q_OBJECT

 public:
  HandlingWidget(StatusRequest statusRequest, QWidget* content, QWidget* parent = nullptr);

  StatusRequest statusRequest() const { return statusRequest_; }
  void setStatusRequest(StatusRequest statusRequest);

  QWidget* content() const { return content_; }
  // What is shown instead of the content (null on `success`).
  QWidget* statusView() const { return statusView_; }

  // The picture resource and text of a status ("" when it has none).
  static QString pictureOf(StatusRequest statusRequest);
  static QString textOf(StatusRequest statusRequest);

 private:
  void rebuild();

  StatusRequest statusRequest_;
  QPointer<QWidget> content_;
  QPointer<QWidget> statusView_;
};
