#pragma once

#include <QObject>

// Announces a change of the theme mode, so that every open screen re-reads its
// mode-dependent colours at once. Process-wide; UI thread only.
class Appearance : public QObject {
  Q_OBJECT

 public:
  static Appearance& instance();

  bool isDark() const { return dark_; }
  // Sets the mode and tells every listener when it changed.
  void setDark(bool dark);

 signals:
  void themeChanged(bool dark);

 private:
  bool dark_ = false;
};
