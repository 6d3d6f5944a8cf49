#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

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
  // The same, for a list: a `success` with no rows (`empty`) shows the
  // empty-data picture of `fail` in place of a blank page.
  void setStatusRequest(StatusRequest statusRequest, bool empty);
  // What is shown: the status, or `fail` for a successful load of no rows.
  StatusRequest shownStatus() const;

  QWidget* content() const { return content_; }
  // What is shown instead of the content (null on `success`).
  QWidget* statusView() const { return statusView_; }

  // The picture resource and text of a status ("" when it has none).
  static QString pictureOf(StatusRequest statusRequest);
  static QString textOf(StatusRequest statusRequest);
  // The view shown for a status other than `success`, owned by `parent`: the
  // empty-data picture of `fail`, say, for a grid that has no rows.
  static QWidget* statusViewOf(StatusRequest statusRequest, QWidget* parent);
  // The empty-data picture, for the rows' place of a grid without rows.
  static QWidget* emptyDataView(QWidget* parent) {
    return statusViewOf(StatusRequest::fail, parent);
  }

 private:
  void rebuild();

  StatusRequest statusRequest_;
  bool empty_ = false;
  std::optional<StatusRequest> built_;  // what the view shows
  QPointer<QWidget> content_;
  QPointer<QWidget> statusView_;
};
