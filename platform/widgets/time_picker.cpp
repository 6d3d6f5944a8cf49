/*
 * Lets the user choose a time on a round dial or with the hour, minute, AM and PM buttons. The
 * time is held as a 24-hour QTime, and twelve-hour values appear only in the texts and on the
 * dial. Mouse events on the dial become a value through dialValueAt and go to pick(); button
 * clicks go to setMode or setAfternoon. Each of these changes the state and then calls refresh(),
 * which brings the buttons and the dial in line with it. The time leaves the widget through the
 * submitted signal.
 */
#include "time_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include "calendar_parts.h"

namespace {

constexpr int kDialSide = 256;
constexpr qreal kDialNumberRadius = 100;
constexpr qreal kDialMarkRadius = 20;

// Builds the digits by character arithmetic, so `value` must be 0 to 99; 7 gives "07".
QString twoDigits(int value) {
  return QString(QLatin1Char(static_cast<char>('0' + value / 10))) +
         QLatin1Char(static_cast<char>('0' + value % 10));
}

}  // namespace

QString twelveHourText(QTime time) {
  // Hours 0 and 12 both leave remainder 0 and read as 12: 0:30 is "12:30 AM", 13:05 is "1:05 PM".
  const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  return QString::number(hour) + QLatin1Char(':') + twoDigits(time.minute()) +
         (time.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

// The clock face: the hours 1 to 12, or the minutes by fives, on a ring; the
// hand points at the value of the mode. Presses and drags pick values.
class TimePickerDial : public QWidget {
 public:
  explicit TimePickerDial(TimePicker* picker) : QWidget(picker), picker_(picker) {
    setFixedSize(kDialSide, kDialSide);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TimePicker::Look& look = picker_->look_;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kDialSide / 2.0, kDialSide / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.dialFace);
    painter.drawEllipse(centre, kDialSide / 2.0, kDialSide / 2.0);

    const bool hours = picker_->mode_ == TimePicker::Mode::hour;
    const int value = hours ? (picker_->time_.hour() % 12 == 0 ? 12 : picker_->time_.hour() % 12)
                            : picker_->time_.minute();
    // The mode decides whether this value is placed on a ring of 12 or 60 steps, so the value and
    // the mode must be read together.
    const QPointF tip = picker_->dialPoint(value);
    painter.setPen(QPen(look.selection, 2));
    painter.drawLine(centre, tip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.selection);
    painter.drawEllipse(centre, 4, 4);
    painter.drawEllipse(tip, kDialMarkRadius, kDialMarkRadius);

    painter.setFont(look.dialFont);
    for (int i = 0; i < 12; ++i) {
      // The top label is 12 in hour mode, not 0, so that it equals `value` when the hour is 12 and
      // gets the selection colour.
      const int shown = hours ? (i == 0 ? 12 : i) : i * 5;
      const QPointF at = picker_->dialPoint(shown);
      const bool chosen = shown == value;
      painter.setPen(chosen ? look.selectionText : look.dialText);
      painter.drawText(QRectF(at.x() - kDialMarkRadius, at.y() - kDialMarkRadius,
                              2 * kDialMarkRadius, 2 * kDialMarkRadius),
                       Qt::AlignCenter, hours ? QString::number(shown) : twoDigits(shown));
    }
    if (!hours && value % 5 != 0) {
      // A minute between the labels: a dot in the hand's mark.
      painter.setBrush(look.selectionText);
      painter.drawEllipse(tip, 2, 2);
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      // A press or drag passes false, so the dial stays in hour mode while the pointer moves; only
      // the release goes on to the minutes.
      picker_->pick(picker_->dialValueAt(event->position()), false);
    }
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // A move event has no button of its own, so the held buttons are tested instead.
    if (event->buttons() & Qt::LeftButton) {
      picker_->pick(picker_->dialValueAt(event->position()), false);
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      picker_->pick(picker_->dialValueAt(event->position()), true);
    }
  }

 private:
  TimePicker* picker_;
};

// Seconds are dropped here and in setTime, so the time submitted is in whole minutes.
TimePicker::TimePicker(Look look, QTime initial, QWidget* parent)
    : QWidget(parent), look_(std::move(look)), time_(QTime(initial.hour(), initial.minute())) {
  setObjectName(QStringLiteral("timePicker"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 12, 8);
  column->setSpacing(12);
  auto* caption = new QLabel(QStringLiteral("Select time"), this);
  caption->setFont(look_.captionFont);
  QPalette ink = caption->palette();
  ink.setColor(QPalette::WindowText, look_.captionText);
  caption->setPalette(ink);
  column->addWidget(caption);

  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  const auto digits = [this](const char* name) {
    auto* box = new QToolButton(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setCheckable(true);
    box->setCursor(Qt::PointingHandCursor);
    box->setFixedSize(86, 72);
    box->setFont(look_.digitsFont);
    return box;
  };
  hour_ = digits("timePickerHour");
  minute_ = digits("timePickerMinute");
  auto* colon = new QLabel(QStringLiteral(":"), this);
  colon->setFont(look_.digitsFont);
  colon->setPalette(ink);
  QPalette digitsInk = colon->palette();
  digitsInk.setColor(QPalette::WindowText, look_.digitsText);
  colon->setPalette(digitsInk);
  row->addWidget(hour_);
  row->addWidget(colon);
  row->addWidget(minute_);
  row->addSpacing(8);
  auto* marks = new QVBoxLayout;
  marks->setSpacing(0);
  am_ = new QToolButton(this);
  am_->setObjectName(QStringLiteral("timePickerAm"));
  am_->setText(QStringLiteral("AM"));
  pm_ = new QToolButton(this);
  pm_->setObjectName(QStringLiteral("timePickerPm"));
  pm_->setText(QStringLiteral("PM"));
  for (QToolButton* mark : {am_, pm_}) {
    mark->setCheckable(true);
    mark->setCursor(Qt::PointingHandCursor);
    mark->setFixedSize(52, 36);
    mark->setFont(look_.buttonFont);
    marks->addWidget(mark);
  }
  row->addLayout(marks);
  row->addStretch(1);
  column->addLayout(row);

  dial_ = new TimePickerDial(this);
  dial_->setObjectName(QStringLiteral("timePickerDial"));
  column->addWidget(dial_, 0, Qt::AlignHCenter);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = new QPushButton(tr("CANCEL"), this);
  cancel_->setObjectName(QStringLiteral("timePickerCancel"));
  confirm_ = new QPushButton(tr("OK"), this);
  confirm_->setObjectName(QStringLiteral("timePickerConfirm"));
  for (QPushButton* button : {cancel_, confirm_}) {
    styleCalendarButton(button, look_.buttonFont, look_.buttonText);
    buttons->addWidget(button);
  }
  column->addLayout(buttons);

  // The box background is written with its alpha, so a translucent colour stays so; the other
  // colours are written without theirs.
  const QString box =
      QStringLiteral(
          "QToolButton { border: none; border-radius: 10px; background: %1; color: %2; }"
          "QToolButton:checked { background: %3; color: %4; }")
          .arg(look_.digitsBackground.name(QColor::HexArgb), look_.digitsText.name(),
               look_.selection.name(), look_.selectionText.name());
  hour_->setStyleSheet(box);
  minute_->setStyleSheet(box);
  const QString mark =
      QStringLiteral(
          "QToolButton { border: 1px solid %1; color: %2; background: transparent; }"
          "QToolButton:checked { background: %1; color: %3; }")
          .arg(look_.selection.name(), look_.digitsText.name(), look_.selectionText.name());
  am_->setStyleSheet(mark + QStringLiteral("QToolButton { border-top-left-radius: 8px;"
                                           " border-top-right-radius: 8px; }"));
  pm_->setStyleSheet(mark + QStringLiteral("QToolButton { border-bottom-left-radius: 8px;"
                                           " border-bottom-right-radius: 8px; }"));
  // Connected to clicked, which setChecked does not emit, so refresh() can set the checks without
  // calling back into these handlers.
  connect(hour_, &QToolButton::clicked, this, [this] { setMode(Mode::hour); });
  connect(minute_, &QToolButton::clicked, this, [this] { setMode(Mode::minute); });
  connect(am_, &QToolButton::clicked, this, [this] { setAfternoon(false); });
  connect(pm_, &QToolButton::clicked, this, [this] { setAfternoon(true); });
  connect(cancel_, &QPushButton::clicked, this, &TimePicker::cancel);
  connect(confirm_, &QPushButton::clicked, this, &TimePicker::confirm);
  // Needs the four tool buttons and the dial, so it comes after they are created.
  refresh();
}

// An invalid time is ignored and the old one stays; the mode is kept either way.
void TimePicker::setTime(QTime time) {
  if (time.isValid()) {
    time_ = QTime(time.hour(), time.minute());
    refresh();
  }
}

void TimePicker::setMode(Mode mode) {
  mode_ = mode;
  refresh();
}

void TimePicker::setAfternoon(bool afternoon) {
  // Reducing to 0 to 11 first makes this work from either half of the day: 21 becomes 9 for AM, 9
  // becomes 21 for PM, and 12 becomes 0 for AM.
  const int hour = time_.hour() % 12 + (afternoon ? 12 : 0);
  time_ = QTime(hour, time_.minute());
  refresh();
}

// Angles run clockwise from the top, hence sine for x and a subtracted cosine for y, which grows
// downwards. The remainder puts hour 12 at the top. Hour 3 and minute 15 both give a quarter turn,
// the point (228, 128).
QPointF TimePicker::dialPoint(int value) const {
  const int steps = mode_ == Mode::hour ? 12 : 60;
  const qreal angle = 2 * M_PI * (value % steps) / steps;
  return QPointF(kDialSide / 2.0 + kDialNumberRadius * qSin(angle),
                 kDialSide / 2.0 - kDialNumberRadius * qCos(angle));
}

// The inverse of dialPoint. Only the direction from the centre counts, not the distance, so a drag
// may leave the ring or the widget.
int TimePicker::dialValueAt(QPointF position) const {
  const QPointF from = position - QPointF(kDialSide / 2.0, kDialSide / 2.0);
  // Swapping the arguments and negating y measures clockwise from the top; the left half comes out
  // negative and is shifted by a full turn, so hour 9 is 270 degrees, not -90.
  qreal angle = qAtan2(from.x(), -from.y());
  if (angle < 0) {
    angle += 2 * M_PI;
  }
  const int steps = mode_ == Mode::hour ? 12 : 60;
  // Rounding can reach a full turn: 358 degrees in minute mode is 59.67, rounds to 60, and the
  // remainder makes it 0.
  const int step = static_cast<int>(qRound(angle / (2 * M_PI) * steps)) % steps;
  return mode_ == Mode::hour ? (step == 0 ? 12 : step) : step;
}

// An hour pick keeps the current half of the day, so 12 becomes 0 in the morning and 12 in the
// afternoon, and dragging past the top does not switch AM and PM. In minute mode `done` changes
// nothing.
void TimePicker::pick(int value, bool done) {
  if (mode_ == Mode::hour) {
    const bool afternoon = time_.hour() >= 12;
    time_ = QTime(value % 12 + (afternoon ? 12 : 0), time_.minute());
    if (done) {
      mode_ = Mode::minute;
    }
  } else {
    time_ = QTime(time_.hour(), value);
  }
  refresh();
}

// Must run after a click even if nothing changed: clicking a checked button unchecks it, and the
// setChecked calls here restore it.
void TimePicker::refresh() {
  const QString text = twelveHourText(time_);
  // The part before the colon, "9" from "9:05 PM".
  hour_->setText(text.section(QLatin1Char(':'), 0, 0));
  minute_->setText(twoDigits(time_.minute()));
  hour_->setChecked(mode_ == Mode::hour);
  minute_->setChecked(mode_ == Mode::minute);
  am_->setChecked(time_.hour() < 12);
  pm_->setChecked(time_.hour() >= 12);
  dial_->update();
}

// Only emits; hiding or closing the picker is left to the receiver.
void TimePicker::confirm() {
  emit submitted(time_);
}

// The picked time is not rolled back, so time() still returns it.
void TimePicker::cancel() {
  emit cancelled();
}
