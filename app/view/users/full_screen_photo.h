#pragma once

#include <QPointer>

#include "state/screen.h"

class CustomeImage;
class QToolButton;

// A photo on a black page under a flat black bar with a white back arrow; the
// photo is centred at its own size, smaller when the page is. The arrow and a
// tap on the photo go back. The base of the two full-screen photo screens.
class FullScreenPhoto : public Screen {
  Q_OBJECT

 public:
  explicit FullScreenPhoto(const QString& url, QWidget* parent = nullptr);

  CustomeImage* image() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fit();

  QPointer<CustomeImage> image_;
  QWidget* area_ = nullptr;
};
