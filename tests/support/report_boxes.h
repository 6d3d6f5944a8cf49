#pragma once

// The record store of a test, in the test's home folder, with the boxes the
// daily report form caches into: "MyBox" (doctors) and "item" (item names).
#include <QDir>
#include <QString>
#include <exception>
#include <memory>
#include <string>

#include "model/db/drname_for_test.h"
#include "vesko/vesko.h"

inline void openReportBoxes(const QString& home) {
  vesko::Vesko().init(QDir(home).filePath("Documents").toStdString());
  try {
    vesko::Vesko().registerAdapter(std::make_shared<DrnameForTestAdapter>());
  } catch (const std::exception&) {
    // Registered already, by an earlier test or the store's start-up.
  }
  vesko::Vesko().openBox<DrnameForTest>("MyBox");
  vesko::Vesko().openBox<std::string>("item");
}

inline void deleteReportBoxes() {
  vesko::Vesko().deleteBoxFromDisk("MyBox");
  vesko::Vesko().deleteBoxFromDisk("item");
}
