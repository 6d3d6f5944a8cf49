#include "drop_down_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "kept_palette.h"
#include "plain_text.h"
#include "popup_card.h"

#include "state/async.h"

namespace {

constexpr int kRowHeight = 44;
constexpr int kShadow = 10;  // room around the card for its shadow

// Paints a row: its text, the hover and selection tints, and for multiple
// choice a tick box at the start. A row that the caller builds (a widget of
// its own over the row) draws itself, its mark included: painted under it
// too, the text showed twice, offset, through a row without a ground.
class RowDelegate : public QStyledItemDelegate {
 public:
  RowDelegate(const DropDownPanel::Look& look, bool multi, QVariant selected, QListView* view)
      : QStyledItemDelegate(view),
        look_(look),
        multi_(multi),
        selected_(std::move(selected)),
        view_(view) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    if (const QWidget* own = view_->indexWidget(index)) {
      // As tall as the row needs: two lines do not fit the height of one.
      return {100, qMax(kRowHeight, own->sizeHint().height())};
    }
    return {100, kRowHeight};
  }

  void paint(QPainter* painter,
             const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (view_->indexWidget(index)) {
      return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect.adjusted(6, 1, -6, -1);
    const bool chosen =
        !multi_ && selected_.isValid() && index.data(DropDownModel::kItemRole) == selected_;
    if (chosen || (option.state & QStyle::State_MouseOver)) {
      QColor tint = look_.selection;
      tint.setAlphaF(chosen ? 0.55 : 0.25);
      QPainterPath path;
      path.addRoundedRect(QRectF(r), 10, 10);
      painter->fillPath(path, tint);
    }
    int textLeft = r.left() + 14;
    if (multi_) {
      const QRectF box(r.left() + 12, r.center().y() - 9, 18, 18);
      const bool checked = index.data(DropDownModel::kCheckedRole).toBool();
      QPainterPath path;
      path.addRoundedRect(box, 3, 3);
      if (checked) {
        painter->fillPath(path, look_.checkFill);
        QPen pen(look_.checkMark, 2.2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(pen);
        const QPointF pts[3] = {box.topLeft() + QPointF(4, 9.5), box.topLeft() + QPointF(7.5, 13),
                                box.topLeft() + QPointF(14, 5.5)};
        painter->drawPolyline(pts, 3);
      } else {
        painter->setPen(QPen(look_.text, 2));
        painter->drawPath(path);
      }
      textLeft = r.left() + 42;
    }
    painter->setFont(look_.font);
    painter->setPen(look_.text);
    const QRect textRect(textLeft, r.top(), r.right() - textLeft - 8, r.height());
    const QString text = painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                           textRect.width());
    const bool rtl = text.isRightToLeft();
    painter->drawText(textRect, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), text);
    painter->restore();
  }

 private:
  DropDownPanel::Look look_;
  bool multi_;
  QVariant selected_;
  QListView* view_;
};

QWidget* centredText(const QString& text, const DropDownPanel::Look& look) {
  auto* label = new PlainLabel(text);
  label->setAlignment(Qt::AlignCenter);
  QFont font = look.font;
  font.setBold(true);
  label->setFont(font);
  setKeptColors(label, {{QPalette::WindowText, look.text}});
  return label;
}

}  // namespace

DropDownPanel::DropDownPanel(Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), scheduler_(timerScheduler(this)) {
  setObjectName(QStringLiteral("dropDownPanel"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(kShadow + 8, kShadow + 10, kShadow + 8, kShadow + 10);
  outer->setSpacing(8);
  if (!config_.title.isEmpty()) {
    auto* title = new PlainLabel(config_.title, this);
    title->setObjectName(QStringLiteral("dropDownTitle"));
    QFont font = config_.look.font;
    font.setBold(true);
    title->setFont(font);
    setKeptColors(title, {{QPalette::WindowText, config_.look.text}});
    title->setContentsMargins(10, 4, 10, 0);
    outer->addWidget(title);
  }
  if (config_.showSearchBox) {
    QWidget* box = config_.searchBoxBuilder ? config_.searchBoxBuilder() : new QLineEdit;
    search_ = qobject_cast<QLineEdit*>(box);
    if (!search_) {
      search_ = box->findChild<QLineEdit*>();
    }
    box->setParent(this);
    outer->addWidget(box);
    if (search_) {
      search_->setText(config_.searchText);
      connect(search_, &QLineEdit::textEdited, this, &DropDownPanel::searchEdited);
    }
  }
  model_ = new DropDownModel(this);
  view_ = new QListView(this);
  view_->setObjectName(QStringLiteral("dropDownList"));
  view_->setModel(model_);
  view_->setItemDelegate(new RowDelegate(config_.look, config_.multi, config_.selectedItem, view_));
  view_->setUniformItemSizes(!config_.itemBuilder);
  preparePopupList(view_);
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  connect(view_, &QListView::clicked, this,
          [this](const QModelIndex& index) { activateRow(index.row()); });

  stack_ = new QStackedWidget(this);
  loadingView_ =
      config_.loadingBuilder ? config_.loadingBuilder() : centredText("...", config_.look);
  errorView_ = config_.errorBuilder ? config_.errorBuilder() : centredText("No Data", config_.look);
  emptyView_ =
      config_.emptyBuilder ? config_.emptyBuilder() : centredText("Not Found", config_.look);
  stack_->addWidget(view_);
  stack_->addWidget(loadingView_);
  stack_->addWidget(errorView_);
  stack_->addWidget(emptyView_);
  outer->addWidget(stack_, 1);

  if (config_.asyncItems) {
    setState(ListState::loading);
    const int generation = ++loadGeneration_;
    detach(load(QPointer<DropDownPanel>(this), generation, config_.asyncItems, config_.searchText));
  } else {
    setItems(config_.items);
  }
}

DropDownPanel::~DropDownPanel() {
  qApp->removeEventFilter(this);
}

QCoro::Task<> DropDownPanel::load(QPointer<DropDownPanel> self,
                                  int generation,
                                  std::function<QCoro::Task<QVariantList>(QString)> source,
                                  QString text) {
  QVariantList items;
  bool ok = true;
  try {
    items = co_await source(text);
  } catch (...) {
    ok = false;  // the list says "No Data"; the loader reports its own failure
  }
  if (!self || self->loadGeneration_ != generation) {
    co_return;
  }
  if (ok) {
    self->setItems(items);
  } else {
    self->setState(ListState::error);
  }
}

void DropDownPanel::setItems(const QVariantList& items) {
  QStringList texts;
  texts.reserve(items.size());
  for (const QVariant& item : items) {
    texts << (config_.itemAsString ? config_.itemAsString(item) : item.toString());
  }
  model_->setItems(items, texts);
  model_->setChecked(config_.selectedItems);
  if (search_ && !search_->text().isEmpty()) {
    model_->applyFilter(search_->text());
  }
  rebuildRowWidgets();
  setState(model_->rowCount() ? ListState::items : ListState::empty);
  place();
}

void DropDownPanel::rebuildRowWidgets() {
  if (!config_.itemBuilder) {
    return;
  }
  for (int row = 0; row < model_->rowCount(); ++row) {
    rebuildRowWidget(row);
  }
  // The rows take the heights of their widgets.
  view_->doItemsLayout();
}

bool DropDownPanel::isMarked(int row) const {
  return config_.multi
             ? model_->isChecked(model_->itemIndexAt(row))
             : config_.selectedItem.isValid() && config_.selectedItem == model_->itemAt(row);
}

void DropDownPanel::rebuildRowWidget(int row) {
  QWidget* own = config_.itemBuilder(model_->itemAt(row), isMarked(row));
  // Under the list a widget takes the list's roles (Base, Text): the row's
  // own ground and ink, its mark among them, would never show.
  own->setBackgroundRole(QPalette::Window);
  own->setForegroundRole(QPalette::WindowText);
  view_->setIndexWidget(model_->index(row), own);
}

void DropDownPanel::setState(ListState state) {
  state_ = state;
  switch (state) {
    case ListState::loading:
      stack_->setCurrentWidget(loadingView_);
      break;
    case ListState::error:
      stack_->setCurrentWidget(errorView_);
      break;
    case ListState::empty:
      stack_->setCurrentWidget(emptyView_);
      break;
    case ListState::items:
      stack_->setCurrentWidget(view_);
      break;
  }
}

void DropDownPanel::searchEdited(const QString& text) {
  const int generation = ++filterGeneration_;
  QPointer<DropDownPanel> self(this);
  scheduler_(config_.debounceMs, [self, generation, text] {
    if (self && self->filterGeneration_ == generation) {
      self->applyFilter(text);
    }
  });
}

void DropDownPanel::applyFilter(const QString& text) {
  if (state_ == ListState::loading || state_ == ListState::error) {
    return;
  }
  model_->applyFilter(text);
  rebuildRowWidgets();
  setState(model_->rowCount() ? ListState::items : ListState::empty);
}

void DropDownPanel::activateRow(int row) {
  if (row < 0 || row >= model_->rowCount()) {
    return;
  }
  if (config_.multi) {
    model_->toggle(row);
    if (config_.itemBuilder) {
      rebuildRowWidget(row);  // a row of the caller's shows its own tick
    }
    emit checkedChanged(model_->checkedItems());
    return;
  }
  const QVariant item = model_->itemAt(row);
  QPointer<DropDownPanel> self(this);
  close();
  emit chosen(item);
}

void DropDownPanel::openUnder(QWidget* anchor) {
  anchor_ = anchor;
  QWidget* window = anchor->window();
  setParent(window);
  place();
  show();
  raise();
  qApp->installEventFilter(this);
  if (search_) {
    search_->setFocus();
  } else {
    setFocus();
  }
}

void DropDownPanel::place() {
  if (!anchor_ || !parentWidget()) {
    return;
  }
  QWidget* window = parentWidget();
  const int fixed = layout()->contentsMargins().top() + layout()->contentsMargins().bottom() +
                    (config_.showSearchBox ? 56 : 0) + (config_.title.isEmpty() ? 0 : 30);
  int listHeight = 0;
  if (state_ == ListState::items) {
    if (config_.itemBuilder) {
      for (int row = 0; row < model_->rowCount() && listHeight < config_.look.maxHeight; ++row) {
        listHeight += view_->sizeHintForRow(row);
      }
    } else {
      listHeight = model_->rowCount() * kRowHeight;
    }
  } else {
    listHeight = 120;
  }
  const int height = qMin(config_.look.maxHeight + 2 * kShadow, fixed + listHeight + 4);
  setGeometry(popupCardGeometry(anchor_, window, height, kShadow));
}

void DropDownPanel::close() {
  if (closing_) {
    return;
  }
  closing_ = true;
  qApp->removeEventFilter(this);
  // The keys go back to the field the list was opened from (a next Esc is
  // then the form's), not to whatever follows the list in the focus chain.
  QWidget* focus = QApplication::focusWidget();
  if (focus && (focus == this || isAncestorOf(focus))) {
    for (QWidget* field = anchor_; field; field = field->parentWidget()) {
      if (field->focusPolicy() != Qt::NoFocus) {
        field->setFocus(Qt::PopupFocusReason);
        break;
      }
    }
  }
  hide();
  emit closed();
  deleteLater();
}

bool DropDownPanel::eventFilter(QObject* watched, QEvent* event) {
  // Esc inside the open list closes the list, before the application's
  // keyboard map can take it as a back.
  if (event->type() == QEvent::KeyPress && isVisible() &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && (widget == this || isAncestorOf(widget))) {
      close();
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonPress && isVisible() && watched->isWidgetType()) {
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    const bool inside = rect().contains(mapFromGlobal(global));
    // The field toggles the list itself on a press of its own.
    const bool onAnchor = anchor_ && anchor_->rect().contains(anchor_->mapFromGlobal(global));
    if (!inside && !onAnchor) {
      close();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void DropDownPanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void DropDownPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintPopupCard(painter, rect(), kShadow, config_.look.radius, config_.look.background);
}
