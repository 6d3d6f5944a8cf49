/*
 * Paints a task as one block with its texts and holds a single child widget, the delete button.
 * The constructor fixes colour, ink and texts; after that only the size changes, and it decides
 * where the button sits, how wide the texts may be and whether the time is drawn. What many cards
 * have in common, namely fonts, the icon and the block's picture, is kept in statics or in the
 * pixmap cache, so a repaint mostly copies pixmaps and draws two lines.
 */
#include "view/note_task/task_card.h"

#include <QAbstractButton>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <algorithm>

#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "widgets/plain_text.h"

namespace {

constexpr int kTaskDeleteIcon = 18;
// 18 for the icon and 12 more, which leaves 6 on each side for the round mark.
constexpr int kTaskDeleteSide = kTaskDeleteIcon + 12;
constexpr int kTaskTimeRoom = 40;  // the height below which the time line hides
constexpr int kTaskPadding = 8;

// Drawn once: cards are built at every scroll.
QIcon taskDeleteIcon() {
  // Made at the first call and not at program start, because pixmaps need the running
  // QGuiApplication.
  static const QIcon icon =
      glyphIcon(AppIcons::solid(0xF2ED, QStringLiteral("\u2716")), Qt::black, kTaskDeleteIcon);
  return icon;
}

// Works on the channels as stored, from 0 to 1. The fallback fill F1CCB3 gives about 0.20 + 0.57 +
// 0.05 = 0.82 and so black text; pure red gives 0.21 and so white.
QColor taskInk(const QColor& fill) {
  // Relative luminance: black stays readable on the light colours only.
  const qreal light = 0.2126 * fill.redF() + 0.7152 * fill.greenF() + 0.0722 * fill.blueF();
  return light > 0.45 ? QColor(Qt::black) : QColor(Qt::white);
}

const QFont& taskNameFont() {
  static const QFont font = [] {
    QFont bold = fontStyle15Bold().font;
    bold.setPixelSize(14);
    return bold;
  }();
  return font;
}

const QFont& taskTimeFont() {
  static const QFont font = [] {
    QFont small = fontStyle15().font;
    small.setPixelSize(12);
    return small;
  }();
  return font;
}

// The rounded block of a colour and size, drawn once: the week and the
// timeline repaint dozens of equal cards.
QPixmap taskBlock(const QColor& color, QSize size, qreal ratio) {
  // The key must name each input that changes the picture. Anything new that taskBlock draws by
  // has to join it, or cards would get a block drawn for other values.
  const QString key = QStringLiteral("taskBlock:%1:%2x%3@%4")
                          .arg(color.rgba())
                          .arg(size.width())
                          .arg(size.height())
                          .arg(ratio);
  QPixmap block;
  if (QPixmapCache::find(key, &block)) {
    return block;
  }
  // The pixmap is sized in device pixels but painted in logical ones: a 200x40 block at ratio 2
  // has 400x80 pixels, and the painter still works in 200x40.
  block = QPixmap(size * ratio);
  block.setDevicePixelRatio(ratio);
  block.fill(Qt::transparent);
  QPainter painter(&block);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The outline is 1 wide and centred on the path; half a pixel of inset keeps its outer half
  // inside the pixmap.
  path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  painter.fillPath(path, color);
  painter.setPen(QPen(color.darker(125), 1));
  painter.drawPath(path);
  // Ended before the pixmap is shared with the cache and the caller, as a pixmap still being
  // painted on cannot be shared cheaply.
  painter.end();
  QPixmapCache::insert(key, block);
  return block;
}

// The delete button: its icon on a round hover mark. Painted by itself, not
// by the style: a week shows dozens of them.
class TaskDeleteButton : public QAbstractButton {
 public:
  explicit TaskDeleteButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kTaskDeleteSide, kTaskDeleteSide);
    // Makes Qt repaint the button when the pointer enters or leaves; paintEvent reads underMouse()
    // and would otherwise show a stale mark.
    setAttribute(Qt::WA_Hover);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (underMouse() || isDown()) {
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0, 0, 0, isDown() ? 50 : 30));
      painter.drawEllipse(rect());
    }
    static const QPixmap icon = taskDeleteIcon().pixmap(kTaskDeleteIcon, kTaskDeleteIcon);
    // A pixmap's size counts device pixels. At ratio 2 the icon has 36, divided back to 18, so it
    // is drawn at (30 - 18) / 2 = 6 from each edge.
    const QSizeF side = QSizeF(icon.size()) / icon.devicePixelRatio();
    painter.drawPixmap(QPointF((width() - side.width()) / 2, (height() - side.height()) / 2), icon);
  }
};

}  // namespace

// ink_ is computed from color_, and members are initialised in the order of their declaration, so
// color_ must stay declared before ink_. A task without a valid colour gets a fixed light fill.
TaskCard::TaskCard(const CalendarAppointment& task, std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent),
      color_(task.color.isValid() ? task.color : QColor::fromRgba(0xFFF1CCB3)),
      ink_(taskInk(color_)),
      name_(task.subject, taskNameFont()),
      time_(QStringLiteral("Time: ") + QLocale::c().toString(task.start, QStringLiteral("HH:mm")),
            taskTimeFont()) {
  setObjectName(QStringLiteral("taskCard"));
  setProperty("taskId", task.id);
  setToolTip(plainToolTip(name_.text()));
  delete_ = new TaskDeleteButton(this);
  delete_->setObjectName(QStringLiteral("taskDelete"));
  delete_->setToolTip(tr("Delete"));
  connect(delete_, &QAbstractButton::clicked, this, [onDelete = std::move(onDelete)] {
    // An empty std::function throws when called, so a card made without a handler ignores the
    // click.
    if (onDelete) {
      onDelete();
    }
  });
}

bool TaskCard::showsTime() const {
  return height() >= kTaskTimeRoom;
}

QRect TaskCard::textRect() const {
  // Keeps the texts clear of the button that resizeEvent places. On a card 200 wide the texts run
  // from 8 to 166 and the button from 168 to 198. On a very narrow card the width goes negative,
  // which paintEvent raises to 0.
  return rect().adjusted(kTaskPadding, 2, -(kTaskDeleteSide + 4), -2);
}

void TaskCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  delete_->move(width() - kTaskDeleteSide - 2, (height() - kTaskDeleteSide) / 2);
}

void TaskCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, taskBlock(color_, size(), devicePixelRatioF()));
  const QRect room = textRect();
  const qreal roomWidth = std::max(0, room.width());
  const QFontMetrics nameMetrics(taskNameFont());
  const QFontMetrics timeMetrics(taskTimeFont());
  const bool withTime = showsTime();
  const int total = nameMetrics.height() + (withTime ? timeMetrics.height() : 0);
  // The lines are centred as a group. When they are taller than the room they start at its top, so
  // the clip below cuts the end of the text and not the start of the name.
  const int y = room.top() + std::max(0, (room.height() - total) / 2);
  painter.setClipRect(room);
  painter.setPen(ink_);
  name_.draw(painter, QPointF(room.left(), y), roomWidth);
  if (withTime) {
    time_.draw(painter, QPointF(room.left(), y + nameMetrics.height()), roomWidth);
  }
}
