#pragma once

// What a screen test reads off the overlay and the navigator.
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "state/navigator.h"
#include "state/overlay.h"

// The message of the snackbar on screen, "" when none shows.
inline QString snackMessage() {
  QWidget* shown = OverlayHost::instance().currentWidget();
  auto* label = shown ? shown->findChild<QLabel*>("snackMessage") : nullptr;
  return label ? label->text() : QString();
}

// The texts of the dialog on top of `navigator` joined by " | ", "" when none.
inline QString dialogTexts(const Navigator* navigator) {
  if (!navigator->isDialogOnTop()) {
    return QString();
  }
  QStringList texts;
  for (QLabel* label : navigator->topPage()->findChildren<QLabel*>()) {
    texts << label->text();
  }
  return texts.join(" | ");
}

