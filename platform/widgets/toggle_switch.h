#pragma once

#include <QAbstractButton>
#include <QColor>

// An on/off switch: a rounded track with a round thumb that slides to the
// end when on. Checkable; a click or the space key toggles it. UI thread
// only.
class ToggleSwitch : public QAbstractButton {
  Q_OBJECT

 public:
  struct Look {
    QColor onTrack{};
    QColor onThumb{};
    QColor offTrack{};
    QColor offThumb{};
  };

  explicit ToggleSwitch(QWidget* parent = nullptr);

  void setLook(const Look& look);
  const Look& look() const { return look_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Look look_{};
};
