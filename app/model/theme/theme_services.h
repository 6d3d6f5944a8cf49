#pragma once

#include <QString>

#include "state/controller.h"

// Holds the dark-mode flag (preference "isDarkMode") for the whole process.
class ThemeController : public Controller {
  Q_OBJECT

 public:
  ThemeController();

  // Reads the stored flag; absent counts as false.
  void loadTheme();
  // Flips the flag, stores it and re-themes every open screen at once.
  void toggleTheme();

  Rx<bool> isDarkMode{false};
  const QString key = QStringLiteral("isDarkMode");
};
