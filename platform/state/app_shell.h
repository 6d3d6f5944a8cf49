#pragma once

#include <QWidget>

class Navigator;

// The root of the routed application: the navigator fills it and the overlay
// host lays snackbars out over it. The mouse's back button is the platform back
// action; key presses go through the keyboard map (key_map.h), those in a shown
// pop-up over the window too, and so does a back press there. Owns the
// navigator through Qt parenting.
class AppShell : public QWidget {
  Q_OBJECT

 public:
  explicit AppShell(Navigator* navigator, QWidget* parent = nullptr);
  ~AppShell() override;

  Navigator* navigator() const { return navigator_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Navigator* navigator_;
};
