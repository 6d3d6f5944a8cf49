#include "desktop_notifier.h"

#include <QSystemTrayIcon>

namespace {

class TrayNotifier : public DesktopNotifier {
 public:
  bool available() const override {
    return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
  }

  void notify(const QString& title, const QString& body, const QIcon& icon) override {
    if (!tray_) {
      tray_ = std::make_unique<QSystemTrayIcon>();
    }
    // A tray icon without an icon is not shown, and neither is its message.
    tray_->setIcon(icon);
    tray_->show();
    tray_->showMessage(title, body, icon);
  }

 private:
  std::unique_ptr<QSystemTrayIcon> tray_;
};

std::unique_ptr<DesktopNotifier>& currentNotifier() {
  static auto* notifier =  // lives until the process ends
      new std::unique_ptr<DesktopNotifier>(std::make_unique<TrayNotifier>());
  return *notifier;
}

}  // namespace

DesktopNotifier& DesktopNotifier::instance() {
  return *currentNotifier();
}

void DesktopNotifier::setInstance(std::unique_ptr<DesktopNotifier> notifier) {
  currentNotifier() = notifier ? std::move(notifier) : std::make_unique<TrayNotifier>();
}
