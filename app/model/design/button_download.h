#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

#include "widgets/busy_button.h"

// The states an asynchronous form button reports.
enum class Buttonstatus { loading, success, error };

// The asynchronous button of every form: a pill filled with `color` that runs
// `onPressed` (ignored while it runs, or when `disabled`), spins while it
// runs, shows "Waiting..." for a second when it completes and "error" on red
// for 100 ms when it fails, then its text again. Centred with 10 above and
// below. The action may outlive the button.
class ButtonDownload : public QWidget {
  Q_OBJECT

 public:
  ButtonDownload(const QString& text,
                 std::function<QCoro::Task<>()> onPressed,
                 QColor color,
                 bool disabled = false,
                 QWidget* parent = nullptr);

  BusyButton* button() const { return button_; }
  // The state of the running action; nothing while idle.
  std::optional<Buttonstatus> status() const;

  void setDisabled(bool disabled) { button_->setDisabled(disabled); }
  void setText(const QString& text);

 private:
  BusyButton* button_{};
};
