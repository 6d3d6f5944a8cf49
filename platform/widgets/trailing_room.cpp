#include "trailing_room.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// Between the end of the content and the floating widget.
constexpr int kGap = 8;
const char* const kSpacerName = "trailingRoomSpacer";
const char* const kBaseMargin = "trailingRoomBaseMargin";
const char* const kBaseMaximum = "trailingRoomBaseMaximum";
const char* const kApplying = "trailingRoomApplying";

std::vector<QPointer<QWidget>>& floatingWidgets() {
  static auto* widgets = new std::vector<QPointer<QWidget>>;  // lives until the process ends
  return *widgets;
}

QRect globalRect(const QWidget* widget) {
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The part of `rect` (global) that the floating widgets over it cover, as the
// room from their edges to the rect's bottom and right edges.
QSize roomOver(const QWidget* area, const QRect& rect) {
  QSize room;
  for (const QPointer<QWidget>& floating : floatingWidgets()) {
    // Not isVisible(): a screen lays its lists out before its window shows.
    if (!floating || floating->isHidden() || floating->window() != area->window() ||
        floating == area || floating->isAncestorOf(area)) {
      continue;
    }
    const QRect over = globalRect(floating);
    if (!over.intersects(rect)) {
      continue;
    }
    room = room.expandedTo(
        QSize(rect.right() - over.left() + 1 + kGap, rect.bottom() - over.top() + 1 + kGap));
  }
  return room;
}

// Keeps the end of the horizontal scroll bar out from under the floating
// widgets: a blank of their width beside it.
void spaceScrollBar(QAbstractScrollArea* area) {
  QWidget* spacer = nullptr;
  for (QWidget* each : area->scrollBarWidgets(Qt::AlignRight)) {
    if (each->objectName() == QLatin1String(kSpacerName)) {
      spacer = each;
    }
  }
  QScrollBar* bar = area->horizontalScrollBar();
  // The bar's row, the spacer's width included, spans the viewport's width.
  const QRect viewport = globalRect(area->viewport());
  const int barHeight = bar->isVisible() ? bar->height() : 0;
  const QRect row(viewport.left(), viewport.bottom() + 1, viewport.width(), barHeight);
  const int width = barHeight > 0 ? roomOver(area, row).width() : 0;
  if (width <= 0) {
    if (spacer) {
      spacer->setFixedWidth(0);
    }
    return;
  }
  if (!spacer) {
    spacer = new QWidget;
    spacer->setObjectName(QLatin1String(kSpacerName));
    area->addScrollBarWidget(spacer, Qt::AlignRight);
  }
  spacer->setFixedWidth(width);
}

// A plain scroll area keeps the room as the bottom margin of its widget.
void padScrollArea(QScrollArea* area) {
  QWidget* content = area->widget();
  if (!content || !area->widgetResizable()) {
    return;
  }
  if (!content->property(kBaseMargin).isValid()) {
    content->setProperty(kBaseMargin, content->contentsMargins().bottom());
  }
  QMargins margins = content->contentsMargins();
  margins.setBottom(content->property(kBaseMargin).toInt() + trailingRoom(area).height());
  if (margins != content->contentsMargins()) {
    content->setContentsMargins(margins);
  }
}

// A plain item view that scrolls by pixels keeps no room of its own: its
// range, once it scrolls, is lengthened by the room each time it sets it.
void lengthenRange(QAbstractItemView* view) {
  QScrollBar* bar = view->verticalScrollBar();
  const auto apply = [bar, view = QPointer<QAbstractItemView>(view)](int base) {
    if (!view || bar->property(kApplying).toBool()) {
      return;
    }
    const int room = trailingRoom(view).height();
    bar->setProperty(kBaseMaximum, base);
    bar->setProperty(kApplying, true);
    bar->setMaximum(base > 0 && room > 0 ? base + room : base);
    bar->setProperty(kApplying, false);
  };
  if (!bar->property(kBaseMaximum).isValid()) {
    bar->setProperty(kBaseMaximum, bar->maximum());
    QObject::connect(bar, &QScrollBar::rangeChanged, bar,
                     [apply](int, int maximum) { apply(maximum); });
  }
  apply(bar->property(kBaseMaximum).toInt());
}

void tellAreasUnder(QWidget* floating) {
  QWidget* host = floating ? floating->parentWidget() : nullptr;
  if (!host) {
    return;
  }
  for (QAbstractScrollArea* area : host->findChildren<QAbstractScrollArea*>()) {
    if (floating->isAncestorOf(area)) {
      continue;
    }
    spaceScrollBar(area);
    if (auto* plain = qobject_cast<QScrollArea*>(area)) {
      padScrollArea(plain);
    }
    // A piece that keeps the room accepts the event.
    QEvent event(trailingRoomEvent());
    event.ignore();
    QCoreApplication::sendEvent(area, &event);
    const bool kept = event.isAccepted();
    auto* view = qobject_cast<QAbstractItemView*>(area);
    if (!kept && view && view->verticalScrollMode() == QAbstractItemView::ScrollPerPixel) {
      lengthenRange(view);
    }
  }
}

class FloatingWatch : public QObject {
 public:
  explicit FloatingWatch(QWidget* floating) : QObject(floating) {
    floating->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        tellAreasUnder(static_cast<QWidget*>(watched));
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

void keepRoomUnder(QWidget* floating) {
  if (!floating) {
    return;
  }
  auto& widgets = floatingWidgets();
  widgets.erase(std::remove_if(widgets.begin(), widgets.end(),
                               [](const QPointer<QWidget>& each) { return each.isNull(); }),
                widgets.end());
  if (std::find(widgets.begin(), widgets.end(), floating) != widgets.end()) {
    return;
  }
  widgets.emplace_back(floating);
  new FloatingWatch(floating);
  tellAreasUnder(floating);
}

QSize trailingRoom(const QAbstractScrollArea* area) {
  if (!area) {
    return {};
  }
  return roomOver(area, globalRect(area->viewport()));
}

QEvent::Type trailingRoomEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

int maximumWithRoom(int content, int viewport, int room, bool always) {
  const int plain = std::max(0, content - viewport);
  if (room <= 0 || (!always && plain == 0)) {
    return plain;
  }
  return std::max(0, content + room - viewport);
}
