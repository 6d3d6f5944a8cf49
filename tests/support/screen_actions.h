#pragma once

// What a screen test does to the widgets as a user would, and reads back
// from the fake backend.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>

#include "fake_backend.h"
#include "state/navigator.h"
#include "wait.h"
#include "widgets/busy_button.h"

// Replaces the text of `edit` by key presses, one a character, as typing
// gives (QTest knows only ASCII keys).
inline void typeKeys(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &press);
  }
}

// Presses the asynchronous button once it is idle and waits until its action
// has ended; false when either wait runs out.
inline bool pressAndWait(BusyButton* busy, int idleMs = kWaitBoundMs, int runMs = kWaitBoundMs) {
  if (!runUntil([&] { return busy->state() == BusyButton::State::idle; }, idleMs)) {
    return false;
  }
  busy->press();
  return runUntil([&] { return busy->state() != BusyButton::State::running; }, runMs);
}

// Presses the button with that text of the dialog on top; false when none.
inline bool pressDialogButton(const Navigator* navigator, const QString& text) {
  if (!navigator->isDialogOnTop()) {
    return false;
  }
  for (auto* button : navigator->topPage()->findChildren<QAbstractButton*>()) {
    if (button->text() == text) {
      button->click();
      return true;
    }
  }
  return false;
}

// The parts of the last multipart request to `path`: "name" or "name=file".
inline QStringList lastPartNames(const FakeBackend& backend, const QString& path) {
  QStringList names;
  const auto requests = backend.requestsTo(path);
  if (requests.isEmpty()) {
    return names;
  }
  for (const FakeBackend::Part& part : requests.last().parts) {
    names << (part.isFile() ? part.name + "=" + part.fileName : part.name);
  }
  return names;
}
