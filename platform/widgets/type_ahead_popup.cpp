/*
 * Draws the suggestion card and its three views, and keeps its height and place in step with what
 * it shows. The show functions fill a view and end in setState(), which turns the stack to it and
 * calls place(). open() puts the card in the anchor's window and starts an event filter on the
 * whole application; dismiss() ends that filter, hides the card and tells the listeners. The row
 * delegate reads the look and the row height through pointers into the popup.
 */
#include "type_ahead_popup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "kept_palette.h"
#include "popup_card.h"
#include "spinner.h"

namespace {

// The shadow is drawn inside the widget, so with kPad each side loses 18 pixels and the height
// grows by 36 over the content.
constexpr int kShadow = 10;
constexpr int kPad = 8;
constexpr int kRowHeight = 44;
constexpr int kTwoLineRowHeight = 60;
constexpr int kPendingHeight = 80;

// Paints a suggestion as plain text: the title, the subtitle under it and the
// trailing text, over the hover or highlight tint.
class SuggestionDelegate : public QStyledItemDelegate {
 public:
  // Pointers instead of copies: a new look or row height is used at the next paint or layout,
  // without a new delegate. They point into the popup, which owns the view and so the delegate.
  SuggestionDelegate(const TypeAheadPopup::Look* look,
                     const TypeAheadModel* model,
                     const int* rowHeight,
                     QObject* parent)
      : QStyledItemDelegate(parent), look_(look), model_(model), rowHeight_(rowHeight) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {100, *rowHeight_};
  }

  void paint(QPainter* painter,
             const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const TypeAheadPopup::Look& look = *look_;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect.adjusted(6, 1, -6, -1);
    const bool highlighted = option.state & QStyle::State_Selected;
    if (highlighted || (option.state & QStyle::State_MouseOver)) {
      QColor tint = look.selection;
      // The highlight wins over hover, so a highlighted row under the mouse gets the stronger tint
      // once, not both.
      tint.setAlphaF(highlighted ? 0.55 : 0.25);
      QPainterPath path;
      path.addRoundedRect(QRectF(r), 10, 10);
      painter->fillPath(path, tint);
    }
    const TypeAheadRow row = model_->rowAt(index.row());
    QRect textRect = r.adjusted(14, 0, -14, 0);
    // The title alone decides the direction of its row, so right-to-left and left-to-right rows
    // can stand in one list. The subtitle and the trailing text follow the title.
    const bool rtl = row.title.isRightToLeft();
    const Qt::Alignment start = rtl ? Qt::AlignRight : Qt::AlignLeft;
    const Qt::Alignment end = rtl ? Qt::AlignLeft : Qt::AlignRight;
    if (!row.trailing.isEmpty()) {
      painter->setFont(look.subtitleFont);
      const QFontMetrics metrics(look.subtitleFont);
      // A pixel or two over the rounded advance, or the text is cut though it fits.
      const int width = qMin(metrics.horizontalAdvance(row.trailing) + 2, textRect.width() / 3);
      painter->setPen(look.subtitleText);
      painter->drawText(textRect, Qt::AlignVCenter | end,
                        metrics.elidedText(row.trailing, Qt::ElideRight, width));
      // The trailing text takes a third of the row at most, and 12 pixels keep it off the title:
      // of 300 pixels a long one gets 100 and leaves 188.
      textRect =
          rtl ? textRect.adjusted(width + 12, 0, 0, 0) : textRect.adjusted(0, 0, -width - 12, 0);
    }
    const QFontMetrics titleMetrics(look.font);
    painter->setFont(look.font);
    painter->setPen(look.text);
    if (row.subtitle.isEmpty()) {
      painter->drawText(textRect, Qt::AlignVCenter | start,
                        titleMetrics.elidedText(row.title, Qt::ElideRight, textRect.width()));
    } else {
      const QFontMetrics subMetrics(look.subtitleFont);
      // Centres both lines as one block: in a rect 58 high, with lines of 20 and 16, the title
      // starts 11 below the top and the subtitle 31.
      const int top =
          textRect.top() + (textRect.height() - titleMetrics.height() - subMetrics.height()) / 2;
      painter->drawText(QRect(textRect.left(), top, textRect.width(), titleMetrics.height()),
                        Qt::AlignVCenter | start,
                        titleMetrics.elidedText(row.title, Qt::ElideRight, textRect.width()));
      painter->setFont(look.subtitleFont);
      painter->setPen(look.subtitleText);
      painter->drawText(QRect(textRect.left(), top + titleMetrics.height(), textRect.width(),
                              subMetrics.height()),
                        Qt::AlignVCenter | start,
                        subMetrics.elidedText(row.subtitle, Qt::ElideRight, textRect.width()));
    }
    painter->restore();
  }

 private:
  const TypeAheadPopup::Look* look_;
  const TypeAheadModel* model_;
  const int* rowHeight_;
};

}  // namespace

// The anchor must not be null: its window becomes the parent here. The card is a plain child of
// that window, not a window of its own.
TypeAheadPopup::TypeAheadPopup(Parts parts, Look look, QWidget* anchor)
    : QWidget(anchor->window()), parts_(std::move(parts)), look_(std::move(look)), anchor_(anchor) {
  setObjectName(QStringLiteral("typeAheadPopup"));
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(kShadow + kPad, kShadow + kPad, kShadow + kPad, kShadow + kPad);
  model_ = new TypeAheadModel(parts_.rowOf, this);
  view_ = new QListView(this);
  view_->setObjectName(QStringLiteral("typeAheadList"));
  view_->setModel(model_);
  view_->setItemDelegate(new SuggestionDelegate(&look_, model_, &rowHeight_, view_));
  view_->setUniformItemSizes(true);
  preparePopupList(view_);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(view_, &QListView::clicked, this,
          [this](const QModelIndex& index) { emit rowActivated(index.row()); });

  if (parts_.pendingBuilder) {
    // The stack takes the built view over as its child.
    pendingView_ = parts_.pendingBuilder();
  } else {
    pendingView_ = new FadingCubeSpinner(30, look_.selection, 2400, Qt::AlignCenter);
  }
  emptyHolder_ = new QWidget;
  emptyLayout_ = new QVBoxLayout(emptyHolder_);
  emptyLayout_->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  stack_->addWidget(pendingView_);
  stack_->addWidget(view_);
  stack_->addWidget(emptyHolder_);
  outer->addWidget(stack_, 1);
  // An explicit hide, or the card would appear along with its window if that is shown later.
  hide();
}

TypeAheadPopup::~TypeAheadPopup() {
  // Deleting an open list does not emit dismissed().
  qApp->removeEventFilter(this);
}

void TypeAheadPopup::setLook(Look look) {
  look_ = std::move(look);
  // A waiting view of another type from pendingBuilder keeps its own colours. An empty view
  // already built also stays as it is until the next showEmpty().
  if (auto* spinner = qobject_cast<FadingCubeSpinner*>(pendingView_)) {
    spinner->setColor(look_.selection);
  }
  update();
  view_->viewport()->update();
}

void TypeAheadPopup::open() {
  if (!anchor_) {
    return;
  }
  if (parentWidget() != anchor_->window()) {
    // setParent() hides the widget, so it has to come before show().
    setParent(anchor_->window());
  }
  place();
  show();
  raise();
  // Each query opens the list again, also while it is visible. Qt keeps one entry per filter
  // object, so repeated calls do not stack up.
  qApp->installEventFilter(this);
}

void TypeAheadPopup::dismiss() {
  if (!isVisible()) {
    return;
  }
  qApp->removeEventFilter(this);
  hide();
  // Comes last, so a listener finds the list already hidden. It is emitted for each close of a
  // visible list, also when the field closes it after a pick.
  emit dismissed();
}

void TypeAheadPopup::showPending() {
  setState(State::pending);
}

void TypeAheadPopup::showRows(QVariantList items) {
  // One height for every row keeps a long list cheap; the first row decides it.
  const bool twoLines =
      !items.isEmpty() && parts_.rowOf && !parts_.rowOf(items.first()).subtitle.isEmpty();
  // Set before the items, because the reset makes the view lay out again and ask the delegate for
  // this height.
  rowHeight_ = twoLines ? kTwoLineRowHeight : kRowHeight;
  model_->setItems(std::move(items));
  view_->scrollToTop();
  setState(model_->rowCount() ? State::rows : State::empty);
}

void TypeAheadPopup::showEmpty(const QString& text) {
  if (emptyContent_) {
    // A button of the old empty view may have led here (a reload), so the view must outlive its
    // own click handler. Hiding it at once keeps it from showing beside the new one.
    emptyContent_->deleteLater();
    emptyContent_->hide();
  }
  if (parts_.emptyBuilder) {
    // The builder must return a new widget at each call, since the popup deletes the previous one.
    emptyContent_ = parts_.emptyBuilder(text);
  } else {
    auto* label = new QLabel(QStringLiteral("Not Found"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont font = look_.font;
    font.setBold(true);
    label->setFont(font);
    setKeptColors(label, {{QPalette::WindowText, look_.text}});
    emptyContent_ = label;
  }
  emptyLayout_->addWidget(emptyContent_);
  // Drops the rows of the earlier answer, so itemAt() can no longer give one of them.
  model_->setItems({});
  setState(State::empty);
}

void TypeAheadPopup::setState(State state) {
  // Set before place(), which picks the content height by it.
  state_ = state;
  switch (state) {
    case State::pending:
      stack_->setCurrentWidget(pendingView_);
      break;
    case State::rows:
      stack_->setCurrentWidget(view_);
      break;
    case State::empty:
      stack_->setCurrentWidget(emptyHolder_);
      break;
  }
  place();
}

void TypeAheadPopup::place() {
  if (!anchor_ || !parentWidget()) {
    return;
  }
  int content = kPendingHeight;
  if (state_ == State::rows) {
    content = model_->rowCount() * rowHeight_;
  } else if (state_ == State::empty && emptyContent_) {
    content = qMax(kPendingHeight, emptyContent_->sizeHint().height());
  }
  const int margins = 2 * (kShadow + kPad);
  // maxHeight limits the card without its shadow. With the default of 350, three rows of 44 give
  // 132 + 36 = 168, while ten give 476 and are cut to 370; the list then scrolls.
  const int height = qMin(look_.maxHeight + 2 * kShadow, content + margins);
  setGeometry(popupCardGeometry(anchor_, parentWidget(), height, kShadow));
}

int TypeAheadPopup::highlightedRow() const {
  const QModelIndex current = view_->currentIndex();
  // A current row that is not selected counts as none. The field then lets Return pass on instead
  // of picking.
  return state_ == State::rows && current.isValid() && view_->selectionModel()->isSelected(current)
             ? current.row()
             : -1;
}

void TypeAheadPopup::moveHighlight(int step) {
  const int rows = model_->rowCount();
  if (state_ != State::rows || rows == 0) {
    return;
  }
  const int current = highlightedRow();
  // Stops at the ends without wrapping. With five rows and no highlight, Down goes to 0 and Up to
  // 4; Down on row 4 stays there.
  const int next = current < 0 ? (step > 0 ? 0 : rows - 1) : qBound(0, current + step, rows - 1);
  const QModelIndex index = model_->index(next);
  view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  view_->scrollTo(index);
}

bool TypeAheadPopup::eventFilter(QObject* watched, QEvent* event) {
  // Esc in the field or the list closes the list only: seen here, before the
  // application's keyboard map takes it as a back that would leave the form.
  if (event->type() == QEvent::KeyPress && isVisible() &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // An application filter also sees the key on its way through objects that are not widgets,
    // such as the native window's. The cast gives null for them, and the key goes on until it
    // reaches a widget.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && (isAncestorOf(widget) ||
                   (anchor_ && (widget == anchor_ || anchor_->isAncestorOf(widget))))) {
      dismiss();
      return true;
    }
  }
  // The mouse's back button closes the list through the keyboard map's hold, as
  // the only thing it does: here it would count as a press outside.
  if (event->type() == QEvent::MouseButtonPress && isVisible() && watched->isWidgetType() &&
      static_cast<QMouseEvent*>(event)->button() != Qt::BackButton) {
    // The press can belong to any widget of the application, so only the global position compares
    // with both the card and the anchor.
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    // The rect includes the shadow, so a press on the shadow keeps the list open.
    const bool inside = rect().contains(mapFromGlobal(global));
    const bool onAnchor = anchor_ && anchor_->rect().contains(anchor_->mapFromGlobal(global));
    if (!inside && !onAnchor) {
      // The press is not swallowed: the widget under the mouse still gets it, so one click both
      // closes the list and presses a button elsewhere.
      dismiss();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TypeAheadPopup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintPopupCard(painter, rect(), kShadow, look_.radius, look_.background);
}
