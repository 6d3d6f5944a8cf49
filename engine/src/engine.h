#pragma once

#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vantor/vantor_engine.h"

// The Qt implementation of the engine behind the C interface.
//
// One engine per view controller. It loads the application library by its
// absolute path, hands it the view to fill and the entry-point arguments,
// and produces frames: the first one is rendered offscreen once the
// application's start-up has ended (so a host can keep its window hidden until
// then), later ones are the view's paints. UI thread only.
class Engine : public QObject {
 public:
  Engine() = default;
  ~Engine() override;

  // False, with the reason, when the engine cannot be created.
  bool start(int width, int height, const VantorProjectProperties& project, QString* error);

  QWidget* view() const { return view_; }
  void setNextFrameCallback(VantorNextFrameCallback callback, void* userData);
  void forceRedraw();
  VantorPluginRegistrarRef registrar(const char* name);
  int runLoop();

 private:
  static void reportStarted(void* engine, int ok, const char* reason);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void scheduleFrame();
  void renderFrame();
  void firePending();

  QLibrary library_;
  QPointer<QWidget> view_;
  std::vector<std::pair<VantorNextFrameCallback, void*>> pending_;
  std::map<std::string, std::unique_ptr<std::string>> registrars_;
  std::vector<std::string> arguments_;
  std::vector<const char*> argv_;
  std::string assetsPath_;
  bool ready_ = false;
  bool failed_ = false;
  QString failure_;  // the reason, once the application's start-up failed
  bool frameScheduled_ = false;
  bool looping_ = false;  // the event loop of runLoop() runs
};
