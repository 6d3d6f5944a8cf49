#pragma once

// A desktop notification service that records what it is asked to show, in
// place of the system tray's; installed for the life of the object.
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "services/desktop_notifier.h"

class RecordingNotifier {
 public:
  struct Message {
    QString title;
    QString body;
    bool hasIcon = false;
  };

  // `available`: whether the desktop it stands for has the service.
  explicit RecordingNotifier(bool available) : log_(std::make_shared<Log>()) {
    log_->available = available;
    DesktopNotifier::setInstance(std::make_unique<Fake>(log_));
  }
  ~RecordingNotifier() { DesktopNotifier::setInstance(nullptr); }
  RecordingNotifier(const RecordingNotifier&) = delete;
  RecordingNotifier& operator=(const RecordingNotifier&) = delete;

  const std::vector<Message>& messages() const { return log_->messages; }
  // The messages still shown: those since the last withdrawal of all.
  std::size_t shown() const { return log_->messages.size() - log_->withdrawnUpTo; }

 private:
  struct Log {
    bool available = false;
    std::vector<Message> messages;
    std::size_t withdrawnUpTo = 0;
  };
  class Fake : public DesktopNotifier {
   public:
    explicit Fake(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    bool available() const override { return log_->available; }
    void notify(const QString& title,
                const QString& body,
                const QIcon& icon,
                std::function<void()>) override {
      log_->messages.push_back({title, body, !icon.isNull()});
    }
    void withdrawAll() override { log_->withdrawnUpTo = log_->messages.size(); }

   private:
    std::shared_ptr<Log> log_;
  };

  std::shared_ptr<Log> log_;
};
