#include "view/note_task/task_card.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "widgets/elided_label.h"
#include "widgets/kept_palette.h"

namespace {

constexpr int kTaskDeleteIcon = 18;
constexpr int kTaskTimeRoom = 40;  // the height below which the time line hides

// Drawn once: cards are built at every scroll.
QIcon taskDeleteIcon() {
  static const QIcon icon =
      glyphIcon(AppIcons::solid(0xF2ED, QStringLiteral("\u2716")), Qt::black, kTaskDeleteIcon);
  return icon;
}

QColor taskInk(const QColor& fill) {
  // Relative luminance: black stays readable on the light colours only.
  const qreal light = 0.2126 * fill.redF() + 0.7152 * fill.greenF() + 0.0722 * fill.blueF();
  return light > 0.45 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace

TaskCard::TaskCard(const CalendarAppointment& task, std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent), color_(task.color.isValid() ? task.color : QColor::fromRgba(0xFFF1CCB3)) {
  setObjectName(QStringLiteral("taskCard"));
  setProperty("taskId", task.id);
  const QColor ink = taskInk(color_);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 2, 2, 2);
  row->setSpacing(2);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  texts->addStretch(1);
  name_ = new ElidedLabel(task.subject, this);
  name_->setObjectName(QStringLiteral("taskName"));
  TextStyle name = fontStyle15Bold();
  name.font.setPixelSize(14);
  name_->setFont(name.font);
  time_ = new ElidedLabel(
      QStringLiteral("Time: ") + QLocale::c().toString(task.start, QStringLiteral("HH:mm")), this);
  time_->setObjectName(QStringLiteral("taskTime"));
  QFont small = fontStyle15().font;
  small.setPixelSize(12);
  time_->setFont(small);
  for (ElidedLabel* line : {name_, time_}) {
    setKeptColors(line, {{QPalette::WindowText, ink}});
    line->setMinimumWidth(0);
    texts->addWidget(line);
  }
  texts->addStretch(1);
  row->addLayout(texts, 1);
  delete_ = new QToolButton(this);
  delete_->setObjectName(QStringLiteral("taskDelete"));
  delete_->setToolTip(tr("Delete"));
  delete_->setAutoRaise(true);
  delete_->setCursor(Qt::PointingHandCursor);
  delete_->setIcon(taskDeleteIcon());
  delete_->setIconSize(QSize(kTaskDeleteIcon, kTaskDeleteIcon));
  delete_->setFixedSize(kTaskDeleteIcon + 12, kTaskDeleteIcon + 12);
  delete_->setStyleSheet(
      QStringLiteral("QToolButton { border: none; border-radius: 15px; }"
                     "QToolButton:hover { background: rgba(0,0,0,0.12); }"));
  connect(delete_, &QToolButton::clicked, this, [onDelete = std::move(onDelete)] {
    if (onDelete) {
      onDelete();
    }
  });
  row->addWidget(delete_, 0, Qt::AlignVCenter);
}

void TaskCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  painter.fillPath(path, color_);
  painter.setPen(QPen(color_.darker(125), 1));
  painter.drawPath(path);
}

void TaskCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  time_->setVisible(height() >= kTaskTimeRoom);
}
