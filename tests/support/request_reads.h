#pragma once

// What a screen test reads off the fake backend and the snackbar queue.
#include <QLabel>
#include <QStringList>

#include "fake_backend.h"
#include "state/overlay.h"
#include "wait.h"

// The form fields of the requests to `path`, each as "name=value" joined by "&".
inline QStringList formBodiesTo(const FakeBackend& backend, const QString& path) {
  QStringList bodies;
  for (const FakeBackend::Request& request : backend.requestsTo(path)) {
    QStringList fields;
    for (const auto& [name, value] : request.formFields()) {
      fields << name + "=" + value;
    }
    bodies << fields.join("&");
  }
  return bodies;
}

// Every snackbar shown and queued, as "title: message", closing each.
inline QStringList takeSnackbars() {
  QStringList shown;
  for (int i = 0; i < 10 && OverlayHost::instance().hasSnackbar(); ++i) {
    runUntil([] { return OverlayHost::instance().showing(); });
    QWidget* widget = OverlayHost::instance().currentWidget();
    auto* title = widget ? widget->findChild<QLabel*>("snackTitle") : nullptr;
    auto* message = widget ? widget->findChild<QLabel*>("snackMessage") : nullptr;
    shown << (title ? title->text() : QString()) + ": " + (message ? message->text() : QString());
    OverlayHost::instance().closeCurrent();
  }
  return shown;
}
