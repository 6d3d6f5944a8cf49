#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>
#include <memory>

class MyService;

// The first of two runners to finish decides; later ones are ignored.
class InitializeRace : public QObject {
  Q_OBJECT

 public:
  bool decided() const { return decided_; }
  bool failed() const { return failed_; }
  void decide(bool failed);

 signals:
  void done();

 private:
  bool decided_ = false;
  bool failed_ = false;
};

// The start-up checks of the splash screen: the account check and log-in
// report of a signed-in user, then the code-patch check, raced against
// TimeLimits::current().splashMs. Held by std::shared_ptr; the checks keep
// it alive while they run, which may be long after the splash has gone. UI
// thread only.
class InitializeCheck : public std::enable_shared_from_this<InitializeCheck> {
 public:
  explicit InitializeCheck(std::shared_ptr<MyService> service);
  ~InitializeCheck();
  InitializeCheck(const InitializeCheck&) = delete;
  InitializeCheck& operator=(const InitializeCheck&) = delete;

  // How many checks exist in the process. Checks outlive their splash and
  // act on whatever routes are shown when they end, so a test waits until
  // none is left before the next one starts.
  static int alive();

  // Ends when the checks or the time limit end, whichever is first, and never
  // with an error. When the time limit or an error of the checks comes first
  // it has replaced all routes with "/home"; the checks are not stopped.
  QCoro::Task<> initializeCheck();

  // The splash has made its own final replacement of the routes. A sign-out
  // reason held back until now is shown, later ones at once, so that no
  // replacement of the splash closes it.
  void routed();

  std::shared_ptr<MyService> service;

  static constexpr const char* kVersion = "1.4.0";

 private:
  static QCoro::Task<> race(std::shared_ptr<InitializeCheck> self,
                            std::shared_ptr<InitializeRace> race);
  QCoro::Task<> _performInitialization();
  QCoro::Task<> _checkUserApproved();
  QCoro::Task<> _initializeSendData();
  QCoro::Task<> _checkForPatchUpdate();
  void signOut(const QString& message);
  void showReason(const QString& message);

  bool routed_ = false;
  QString heldReason_;
};
