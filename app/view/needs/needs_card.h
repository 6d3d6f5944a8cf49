#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <functional>

#include "model/design/card_frame.h"

class ButtonDownload;
class ElidedLabel;
class PlainLabel;
struct NeedsModel;

// One needs request on the needs screen: the title (two lines for a
// representative), the issue below it, the day on the right and the screen's
// button ("Reminder" or "Done") underneath, busy while its action runs.
// Refilled for another request as the list scrolls. Owned by its list.
class NeedsCard : public CardFrame {
  Q_OBJECT

 public:
  static constexpr int kHeight = 156;

  explicit NeedsCard(QWidget* parent = nullptr);

  // Shows `request`; the button reads `buttonText` and runs `action`. The
  // button looks busy while `busy` (the mark of the request named `mark`,
  // kept by the list's controller), so that a running action's look stays
  // with its request and not with the card.
  void fill(const NeedsModel& request,
            bool representative,
            const QString& buttonText,
            std::function<QCoro::Task<>()> action,
            const QString& mark,
            bool busy);

  PlainLabel* titleLabel() const { return title_; }
  ElidedLabel* contentLabel() const { return content_; }
  PlainLabel* dayLabel() const { return day_; }
  ButtonDownload* button() const { return button_; }

 private:
  PlainLabel* title_{};
  ElidedLabel* content_{};
  PlainLabel* day_{};
  ButtonDownload* button_{};
  std::function<QCoro::Task<>()> action_{};
  QString mark_{};
};
