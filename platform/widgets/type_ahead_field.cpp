#include "type_ahead_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "services/time_limits.h"
#include "state/async.h"
#include "state/key_map.h"

TypeAheadField::TypeAheadField(Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
  setObjectName(QStringLiteral("typeAheadField"));
  field_ = config_.fieldBuilder ? config_.fieldBuilder() : new QLineEdit;
  line_ = qobject_cast<QLineEdit*>(field_);
  if (!line_) {
    line_ = field_->findChild<QLineEdit*>();
  }
  Q_ASSERT(line_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(field_);
  anchor_ = field_;
  debounce_.setSingleShot(true);
  connect(&debounce_, &QTimer::timeout, this, &TypeAheadField::query);
  // Only the user's edits ask: a pick writes the field without reopening the list.
  connect(line_, &QLineEdit::textEdited, this,
          [this] { debounce_.start(TimeLimits::current().typeAheadDebounceMs); });
  line_->installEventFilter(this);
  focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                             [this](QWidget*, QWidget* now) { focusMoved(now); });
}

TypeAheadField::~TypeAheadField() {
  // Cut before ~QWidget moves the focus away from the line edit: ~QObject
  // would cut it only after, and the move would reach a half-destroyed field.
  disconnect(focusConnection_);
  delete popup_.data();
}

void TypeAheadField::setAnchor(QWidget* anchor) {
  anchor_ = anchor;
  // The list belongs to one anchor; the next one is made for the new anchor.
  delete popup_.data();
}

void TypeAheadField::setLook(TypeAheadPopup::Look look) {
  config_.look = look;
  if (popup_) {
    popup_->setLook(std::move(look));
  }
}

bool TypeAheadField::isPopupOpen() const {
  return popup_ && popup_->isVisible();
}

void TypeAheadField::ensurePopup() {
  if (popup_) {
    return;
  }
  popup_ = new TypeAheadPopup({.rowOf = config_.rowOf,
                               .pendingBuilder = config_.pendingBuilder,
                               .emptyBuilder = config_.emptyBuilder},
                              config_.look, anchor_ ? anchor_.data() : field_);
  connect(popup_, &TypeAheadPopup::rowActivated, this, &TypeAheadField::pick);
  // A list dismissed by a press elsewhere or by Esc drops the answer still on
  // its way, and a text typed just before does not open it again.
  connect(popup_, &TypeAheadPopup::dismissed, this, [this] {
    ++generation_;
    debounce_.stop();
  });
}

void TypeAheadField::query() {
  debounce_.stop();
  if (!config_.suggestions) {
    return;
  }
  const QString text = line_->text();
  const int generation = ++generation_;
  ensurePopup();
  popup_->showPending();
  popup_->open();
  holdKeysWhileShown(popup_, line_, [this] { closePopup(); });
  detach(load(QPointer<TypeAheadField>(this), generation, config_.suggestions, text));
}

QCoro::Task<> TypeAheadField::load(QPointer<TypeAheadField> self,
                                   int generation,
                                   std::function<QCoro::Task<QVariantList>(QString)> source,
                                   QString text) {
  QVariantList items;
  try {
    items = co_await source(text);
  } catch (...) {
    // The empty view offers what the caller put there (a reload, say).
    printUncaught(std::current_exception());
    items.clear();
  }
  if (self && self->generation_ == generation) {
    self->answer(items, text);
  }
}

void TypeAheadField::answer(const QVariantList& items, const QString& text) {
  if (!isPopupOpen()) {
    return;
  }
  if (items.isEmpty()) {
    popup_->showEmpty(text);
  } else {
    popup_->showRows(items);
  }
}

void TypeAheadField::closePopup() {
  ++generation_;
  debounce_.stop();
  if (popup_) {
    popup_->dismiss();
  }
}

void TypeAheadField::pick(int row) {
  if (!isPopupOpen() || popup_->state() != TypeAheadPopup::State::rows) {
    return;
  }
  const QVariant item = popup_->model()->itemAt(row);
  if (!item.isValid()) {
    return;
  }
  const QString text = config_.textOf ? config_.textOf(item) : popup_->model()->rowAt(row).title;
  closePopup();
  line_->setText(text);
  emit picked(item);
}

bool TypeAheadField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == line_ && event->type() == QEvent::KeyPress && isPopupOpen()) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Down:
        popup_->moveHighlight(1);
        return true;
      case Qt::Key_Up:
        popup_->moveHighlight(-1);
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (popup_->highlightedRow() >= 0) {
          pick(popup_->highlightedRow());
          return true;
        }
        break;
      case Qt::Key_Escape:
        closePopup();
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TypeAheadField::focusMoved(QWidget* now) {
  // Focus that moves into the list (onto a button of its empty view) keeps it.
  if (!now || !isPopupOpen() || now == line_ || isAncestorOf(now) || popup_->isAncestorOf(now)) {
    return;
  }
  closePopup();
}

void TypeAheadField::hideEvent(QHideEvent* event) {
  closePopup();
  QWidget::hideEvent(event);
}
