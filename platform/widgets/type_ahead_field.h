#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "type_ahead_popup.h"

class QLineEdit;

// A text field that offers suggestions while the user types. Each edit
// restarts a single-shot timer (TimeLimits::typeAheadDebounceMs, 300 ms);
// when it fires the list opens under the field, waits for the source with a
// spinner and then shows the rows, or the caller's empty view (which may hold
// buttons) when nothing was found or the source failed. Only the answer to
// the latest text is shown. The list opens on typing only, never on a key:
// while it is open Up and Down move the highlight, Return or Enter picks the
// highlighted row, Escape or the mouse's back button closes it (wherever the
// focus is) and Tab keeps the focus in the field and the list's own buttons
// (key_map.h); a click picks a row. A pick fills the
// field with the row's text, closes the list and emits picked().
//
// The source may outlive the field; an answer that comes after the field has
// gone is dropped. The source must not be a coroutine lambda with captures
// (its captures would die before its body ends): let a plain lambda call a
// coroutine. UI thread only.
class TypeAheadField : public QWidget {
  Q_OBJECT

 public:
  struct Config {
    // The suggestions for a text (required).
    std::function<QCoro::Task<QVariantList>(QString)> suggestions{};
    // What a row shows; by default the item's text form as its title.
    TypeAheadModel::RowOf rowOf{};
    // The text a pick writes into the field; by default the row's title.
    std::function<QString(const QVariant&)> textOf{};
    // The field around the line edit (it must hold a QLineEdit); by default
    // a bare QLineEdit. Taken over by the type-ahead field.
    std::function<QWidget*()> fieldBuilder{};
    std::function<QWidget*()> pendingBuilder{};
    // The view for a text that found nothing; its buttons stay clickable.
    std::function<QWidget*(const QString& text)> emptyBuilder{};
    TypeAheadPopup::Look look{};
  };

  explicit TypeAheadField(Config config, QWidget* parent = nullptr);
  ~TypeAheadField() override;

  QLineEdit* lineEdit() const { return line_; }
  QWidget* field() const { return field_; }
  // The list lies under this widget (the field by default), as wide as it.
  void setAnchor(QWidget* anchor);
  void setLook(TypeAheadPopup::Look look);

  bool isPopupOpen() const;
  TypeAheadPopup* popup() const { return popup_; }
  const QTimer& debounceTimer() const { return debounce_; }
  // Asks for the suggestions of the field's text now, as the timer does.
  void query();
  void closePopup();
  // Picks a row of the open list, as a click does.
  void pick(int row);

 signals:
  void picked(const QVariant& item);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  static QCoro::Task<> load(QPointer<TypeAheadField> self,
                            int generation,
                            std::function<QCoro::Task<QVariantList>(QString)> source,
                            QString text);
  void answer(const QVariantList& items, const QString& text);
  void ensurePopup();
  void focusMoved(QWidget* now);

  Config config_{};
  QWidget* field_{};
  QLineEdit* line_{};
  QPointer<QWidget> anchor_{};
  QPointer<TypeAheadPopup> popup_{};
  QTimer debounce_{};
  QMetaObject::Connection focusConnection_{};
  int generation_ = 0;
};
