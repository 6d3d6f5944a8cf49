#include "drop_down_panel.h"

#include <QApplication>
#include <QElapsedTimer>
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
#include <QTimer>
#include <QVBoxLayout>

#include "drop_down_row.h"
#include "kept_palette.h"
#include "plain_text.h"
#include "popup_card.h"

#include "state/async.h"
#include "state/key_map.h"

namespace {

constexpr int kRowHeight = 44;
constexpr int kShadow = 10;  // room around the card for its shadow
// The texts of a long list are folded for a filter in slices of this long.
constexpr qint64 kFoldSliceNs = 3'000'000;

// Room at the row's end for the mark of a row the caller builds.
constexpr int kMarkRoom = 40;
constexpr qreal kMarkBox = 18;

QRect textRowRect(const QRect& row) {
  return row.adjusted(6, 1, -6, -1);
}

// The mark stands at the row's start (the painted rows of a multiple choice)
// or its end, in the list's own direction.
QRectF markBox(const QRect& row, bool atStart, bool rtl) {
  const bool left = atStart != rtl;
  const qreal x = left ? row.left() + 12 : row.right() - 12 - kMarkBox;
  return {x, row.center().y() - kMarkBox / 2 + 1, kMarkBox, kMarkBox};
}

// Paints a row: its text (or the caller's row, drawn as a picture), the hover
// tint, and the mark of a chosen or ticked row: a tick box at the start of a
// row of a multiple choice, at the end of a chosen row or a caller's row.
class RowDelegate : public QStyledItemDelegate {
 public:
  RowDelegate(const DropDownPanel::Look& look,
              bool multi,
              std::function<bool(int row)> marked,
              DropDownRowPictures* pictures,
              DropDownModel* model,
              QListView* view)
      : QStyledItemDelegate(view),
        look_(look),
        multi_(multi),
        marked_(std::move(marked)),
        pictures_(pictures),
        model_(model),
        view_(view) {
    view_->viewport()->installEventFilter(this);
  }

  void setRowHeight(int height) { rowHeight_ = height; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched == view_->viewport()) {
      passClock_.start();  // a new frame: time again for rows to be built
      builtThisPass_ = 0;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {100, rowHeight_};
  }

  void paint(QPainter* painter,
             const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool marked = marked_(index.row());
    const bool rtl = view_->layoutDirection() == Qt::RightToLeft;
    if (pictures_) {
      paintOwnRow(painter, option, index, marked, rtl);
    } else {
      paintTextRow(painter, option, index, marked);
    }
    if (option.state & QStyle::State_MouseOver) {
      QColor tint = look_.selection;
      tint.setAlphaF(0.25);
      QPainterPath path;
      path.addRoundedRect(QRectF(option.rect.adjusted(6, 1, -6, -1)), 10, 10);
      painter->fillPath(path, tint);
    }
    painter->restore();
  }

 private:
  void paintOwnRow(QPainter* painter,
                   const QStyleOptionViewItem& option,
                   const QModelIndex& index,
                   bool marked,
                   bool rtl) const {
    const QRect& rect = option.rect;
    const int item = model_->itemIndexAt(index.row());
    const qreal ratio = view_->devicePixelRatioF();
    const DropDownRowPictures::Picture* picture = pictures_->kept(item, marked, rect.size(), ratio);
    if (!picture && builtThisPass_ >= kAlwaysBuilt && passClock_.isValid() &&
        passClock_.elapsed() >= kBuildBudgetMs) {
      // This frame's time is spent: the row's text now, its own drawing next frame.
      paintTextRow(painter, option, index, marked, false);
      buildLater();
      return;
    }
    if (!picture) {
      ++builtThisPass_;
      picture = &pictures_->picture(item, model_->itemAt(index.row()), marked, rect.size(), ratio,
                                    look_.background, kMarkRoom, rtl);
      growTo(picture->height);
    }
    painter->drawPixmap(rect.topLeft(), picture->pixmap);
    if (marked || multi_) {
      paintTickBox(*painter, markBox(rect, false, rtl), marked, look_.checkFill, look_.checkMark,
                   picture->ink);
    }
  }

  // A row further down that asks for more room than the first ones gives
  // every row that height, so none is cut.
  void growTo(int height) const {
    if (height <= rowHeight_) {
      return;
    }
    rowHeight_ = height;
    // Told after the paint: the list lays itself out again.
    auto* self = const_cast<RowDelegate*>(this);
    QMetaObject::invokeMethod(
        self, [self] { emit self->sizeHintChanged(self->model_->index(0)); }, Qt::QueuedConnection);
  }

  void buildLater() const {
    if (buildPending_) {
      return;
    }
    buildPending_ = true;
    QTimer::singleShot(0, view_, [this] {
      buildPending_ = false;
      view_->viewport()->update();
    });
  }

  // `markAtStart`: the tick box of a multiple choice before the text, as
  // the list's own rows have it; a caller's rows have it at the end.
  void paintTextRow(QPainter* painter,
                    const QStyleOptionViewItem& option,
                    const QModelIndex& index,
                    bool marked,
                    bool markAtStart = true) const {
    const QRect r = textRowRect(option.rect);
    const bool rtl = view_->layoutDirection() == Qt::RightToLeft;
    int textLeft = r.left() + 14;
    int textRight = r.right() - 8;
    if (!markAtStart) {
      if (marked || multi_) {
        paintTickBox(*painter, markBox(option.rect, false, rtl), marked, look_.checkFill,
                     look_.checkMark, look_.text);
      }
      (rtl ? textLeft : textRight) = rtl ? r.left() + kMarkRoom : r.right() - kMarkRoom;
    } else if (multi_) {
      paintTickBox(*painter, markBox(r, true, rtl), marked, look_.checkFill, look_.checkMark,
                   look_.text);
      (rtl ? textRight : textLeft) = rtl ? r.right() - 42 : r.left() + 42;
    } else if (marked) {
      paintTickBox(*painter, markBox(r, false, rtl), true, look_.checkFill, look_.checkMark,
                   look_.text);
      (rtl ? textLeft : textRight) = rtl ? r.left() + 42 : r.right() - 42;
    }
    painter->setFont(look_.font);
    painter->setPen(look_.text);
    const QRect textRect(textLeft, r.top(), textRight - textLeft, r.height());
    const QString text = painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                           textRect.width());
    const bool rtlText = text.isRightToLeft();
    painter->drawText(textRect, Qt::AlignVCenter | (rtlText ? Qt::AlignRight : Qt::AlignLeft),
                      text);
  }

  DropDownPanel::Look look_;
  bool multi_;
  std::function<bool(int row)> marked_;
  DropDownRowPictures* pictures_;
  DropDownModel* model_;
  QListView* view_;
  mutable int rowHeight_ = kRowHeight;
  // Rows built in the frame being drawn: a few always, more while the
  // frame's time lasts.
  static constexpr int kAlwaysBuilt = 3;
  static constexpr qint64 kBuildBudgetMs = 6;
  QElapsedTimer passClock_;
  mutable int builtThisPass_ = 0;
  mutable bool buildPending_ = false;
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
  if (config_.itemBuilder) {
    pictures_ = std::make_unique<DropDownRowPictures>(config_.itemBuilder);
  }
  delegate_ = new RowDelegate(
      config_.look, config_.multi, [this](int row) { return isMarked(row); }, pictures_.get(),
      model_, view_);
  view_->setItemDelegate(delegate_);
  // A taller row met further down makes the list taller too, up to its most.
  connect(delegate_, &QAbstractItemDelegate::sizeHintChanged, this, &DropDownPanel::place);
  // One height for every row: the list lays out 20,000 rows as cheaply as 20.
  view_->setUniformItemSizes(true);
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
  // Cut here: ~QObject would cut it only after ~QWidget has moved the focus.
  disconnect(focusConnection_);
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
  if (pictures_) {
    pictures_->clear();
    static_cast<RowDelegate*>(delegate_)->setRowHeight(pictures_->measureHeight(items, kRowHeight));
  }
  model_->setItems(items, config_.itemAsString);
  model_->setChecked(config_.selectedItems);
  if (search_ && !search_->text().isEmpty()) {
    model_->applyFilter(search_->text());
  } else if (search_) {
    foldWhileIdle();
  }
  setState(model_->rowCount() ? ListState::items : ListState::empty);
  place();
  if (isVisible()) {
    showChosenRow();  // the rows of a loader came after the opening
  }
}

int DropDownPanel::firstMarkedRow() const {
  for (int row = 0; row < model_->rowCount(); ++row) {
    if (isMarked(row)) {
      return row;
    }
  }
  return -1;
}

void DropDownPanel::showChosenRow() {
  if (state_ != ListState::items) {
    return;
  }
  // A list reopened after a pick starts where the pick is, not at its top
  // (row 4,000 of 5,000 would be a long scroll away).
  const int row = firstMarkedRow();
  if (row >= 0) {
    view_->scrollTo(model_->index(row), QAbstractItemView::PositionAtCenter);
  }
}

void DropDownPanel::foldWhileIdle() {
  if (folding_) {
    return;
  }
  folding_ = true;
  // In slices well within a frame, between the events of the opening and
  // the scrolling: the first keystroke then finds every text folded.
  QTimer::singleShot(0, this, [this] {
    folding_ = false;
    if (!model_->foldSome(kFoldSliceNs)) {
      foldWhileIdle();
    }
  });
}

bool DropDownPanel::isMarked(int row) const {
  return config_.multi
             ? model_->isChecked(model_->itemIndexAt(row))
             : config_.selectedItem.isValid() && config_.selectedItem == model_->itemAt(row);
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
  view_->scrollToTop();  // the matches from the first, wherever the list was
  setState(model_->rowCount() ? ListState::items : ListState::empty);
}

QWidget* DropDownPanel::buildRow(int row) const {
  return config_.itemBuilder ? config_.itemBuilder(model_->itemAt(row), isMarked(row)) : nullptr;
}

QRect DropDownPanel::markRect(int row) const {
  const QRect rect = view_->visualRect(model_->index(row));
  const bool rtl = view_->layoutDirection() == Qt::RightToLeft;
  if (config_.itemBuilder) {
    return markBox(rect, false, rtl).toAlignedRect();
  }
  return markBox(textRowRect(rect), config_.multi, rtl).toAlignedRect();
}

void DropDownPanel::activateRow(int row) {
  if (row < 0 || row >= model_->rowCount()) {
    return;
  }
  if (config_.multi) {
    model_->toggle(row);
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
  if (parentWidget() != window) {
    setParent(window);  // restyles every child: built in the window, it is not
  }
  place();
  show();
  raise();
  showChosenRow();
  qApp->installEventFilter(this);
  holdKeysWhileShown(this, nullptr, [this] { close(); });
  if (search_) {
    search_->setFocus();
  } else {
    setFocus();
  }
  disconnect(focusConnection_);
  focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                             [this](QWidget*, QWidget* now) { focusMoved(now); });
}

QWidget* DropDownPanel::field() const {
  for (QWidget* field = anchor_; field; field = field->parentWidget()) {
    if (field->focusPolicy() != Qt::NoFocus) {
      return field;
    }
  }
  return nullptr;
}

void DropDownPanel::focusMoved(QWidget* now) {
  if (closing_ || !now || !isVisible() || now == this || isAncestorOf(now)) {
    return;
  }
  // A press on the field toggles the list itself.
  QWidget* own = field();
  if (now == own || (anchor_ && (now == anchor_ || anchor_->isAncestorOf(now)))) {
    return;
  }
  close();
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
    const int rowHeight = static_cast<RowDelegate*>(delegate_)->sizeHint({}, {}).height();
    listHeight = qMin(model_->rowCount(), config_.look.maxHeight / rowHeight + 1) * rowHeight;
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
  disconnect(focusConnection_);
  // The keys go back to the field the list was opened from (a next Esc is
  // then the form's), not to whatever follows the list in the focus chain.
  QWidget* focus = QApplication::focusWidget();
  if (focus && (focus == this || isAncestorOf(focus))) {
    if (QWidget* own = field()) {
      own->setFocus(Qt::PopupFocusReason);
    }
  }
  hide();
  emit closed();
  deleteLater();
}

bool DropDownPanel::eventFilter(QObject* watched, QEvent* event) {
  // Esc and the mouse's back button close the list through the keyboard map's
  // hold, wherever the focus is: a back press here is not a press outside.
  if (event->type() == QEvent::MouseButtonPress && isVisible() && watched->isWidgetType() &&
      static_cast<QMouseEvent*>(event)->button() != Qt::BackButton) {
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
