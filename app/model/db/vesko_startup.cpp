/*
 * Brings the store up in a fixed order that startVesko drives: engine, adapters, deletions, then
 * the boxes that stay open. The adapters come before the openings so that stored records can be
 * decoded. Box events travel back through the dispatcher handed over at init.
 */
#include "model/db/vesko_startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <exception>
#include <iostream>
#include <typeinfo>

#include "model/db/dr_name_for_msl.h"
#include "model/db/drname_for_test.h"
#include "model/db/note_records.h"
#include "services/preferences.h"
#include "vesko/format.h"

namespace {

// A failure here is only reported: the box is opened later, by its owner.
void deleteWithoutWaiting(vesko::VeskoImpl& engine, const char* name) {
  try {
    engine.deleteBoxFromDisk(name);
  } catch (const std::exception& error) {
    std::cout << "Cannot delete the box " << name << ": " << error.what() << std::endl;
  }
}

template <class A>
void registerOnce(vesko::VeskoImpl& engine, std::shared_ptr<A> adapter) {
  // The engine knows an application type under its number plus kUserTypeIdOffset, so the lookup
  // adds the offset that typeId() leaves out.
  const vesko::ResolvedAdapter* known =
      engine.findAdapterForTypeId(adapter->typeId() + vesko::format::kUserTypeIdOffset);
  // Compares the classes of the two objects, not their addresses, since each start-up makes new
  // adapters.
  if (known && known->adapter && typeid(*known->adapter) == typeid(*adapter)) {
    return;
  }
  engine.registerAdapter(std::move(adapter));
}

}  // namespace

void registerAppAdapters(vesko::VeskoImpl& engine) {
  registerOnce(engine, std::make_shared<DrnameForTestAdapter>());
  registerOnce(engine, std::make_shared<NotesModelAdapter>(1));
  registerOnce(engine, std::make_shared<DrNameForMSLAdapter>(2));
  registerOnce(engine, std::make_shared<NoteAdapter>(4));
  registerOnce(engine, std::make_shared<ChecklistItemAdapter>(5));
}

vesko::EventDispatcher appEventDispatcher() {
  return [](std::function<void()> task) {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no event loop to post to, so the task is dropped.
    if (!app) {
      return;
    }
    QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
  };
}

QString veskoHomePath() {
  const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QDir().mkpath(path);
  return path;
}

// `engine` and `prefs` are references used after the co_await, so both must outlive the task.
QCoro::Task<> startVesko(vesko::VeskoImpl& engine, Preferences& prefs, QString home) {
  const bool firstPlan4 = prefs.getBool(QStringLiteral("firstPlan4")).value_or(true);
  engine.init(home.toStdString(), appEventDispatcher());

  registerAppAdapters(engine);

  // The store is synchronous: these deletions end before any box is opened
  // again, so none can remove a box that was opened after it.
  deleteWithoutWaiting(engine, "annous");
  // Unlike deleteWithoutWaiting, a deletion that throws here ends the start-up before the flag is
  // cleared, so the next start tries again. A preference never stored counts as true.
  if (firstPlan4) {
    engine.deleteBoxFromDisk("planBox");
    engine.deleteBoxFromDisk("teamPlanBox");
    prefs.setBool(QStringLiteral("firstPlan4"), false);
    if (!co_await prefs.stored()) {
      throw std::runtime_error("Cannot store the preference firstPlan4");
    }
  }
  deleteWithoutWaiting(engine, "planBox");

  engine.openBox<DrnameForTest>("MyBox");
  engine.openBox<std::string>("item");
  engine.openBox<vesko::Value>("notifications");
  co_return;
}
