#pragma once

// The record store of a test, in the test's home folder, with the boxes the
// daily report form caches into: "MyBox" (doctors) and "item" (item names).
#include <QDir>
#include <QString>
#include <memory>
#include <string>

#include "model/db/drname_for_test.h"
#include "model/db/vesko_startup.h"
#include "vesko/vesko.h"

inline void openReportBoxes(const QString& home) {
  vesko::Vesko().init(QDir(home).filePath("Documents").toStdString());
  // As the start-up registers them: a start-up in a later test of the same
  // process finds them there.
  registerAppAdapters(vesko::Vesko());
  vesko::Vesko().openBox<DrnameForTest>("MyBox");
  vesko::Vesko().openBox<std::string>("item");
}

inline void deleteReportBoxes() {
  vesko::Vesko().deleteBoxFromDisk("MyBox");
  vesko::Vesko().deleteBoxFromDisk("item");
}
