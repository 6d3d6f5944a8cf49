#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "type_ahead_model.h"

class QListView;
class QStackedWidget;
class QVBoxLayout;

// The suggestion list of a type-ahead field, laid over the field's window
// under (or, without room, above) the field: a waiting view while the
// suggestions are asked for, the rows, or an empty view made by the caller,
// which may hold buttons. It never takes the focus from the field; the field
// moves its highlight. A press outside it and outside the field dismisses it,
// and so does Esc in the field or in the list (and nothing else hears that Esc).
// Child of the window while shown; the field deletes it.
class TypeAheadPopup : public QWidget {
  Q_OBJECT

 public:
  enum class State { pending, rows, empty };

  struct Look {
    QColor background = Qt::white;
    QColor text = Qt::black;
    QColor subtitleText = Qt::darkGray;
    QFont font{};
    QFont subtitleFont{};
    QColor selection{};  // hover and highlight tint, and the waiting spinner
    int radius = 20;
    int maxHeight = 350;
  };

  struct Parts {
    TypeAheadModel::RowOf rowOf{};
    std::function<QWidget*()> pendingBuilder{};
    std::function<QWidget*(const QString& text)> emptyBuilder{};
  };

  TypeAheadPopup(Parts parts, Look look, QWidget* anchor);
  ~TypeAheadPopup() override;

  void setLook(Look look);
  // Shows itself under the anchor in the anchor's window.
  void open();
  void dismiss();

  void showPending();
  void showRows(QVariantList items);
  // The empty view for the text that found nothing.
  void showEmpty(const QString& text);

  State state() const { return state_; }
  TypeAheadModel* model() const { return model_; }
  QListView* listView() const { return view_; }
  QWidget* emptyView() const { return emptyContent_; }

  int highlightedRow() const;
  // Moves the highlight by `step` rows, from none to the first or the last.
  void moveHighlight(int step);

 signals:
  void rowActivated(int row);
  void dismissed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void setState(State state);
  void place();

  Parts parts_{};
  Look look_{};
  QPointer<QWidget> anchor_{};
  TypeAheadModel* model_{};
  QListView* view_{};
  QStackedWidget* stack_{};
  QWidget* pendingView_{};
  QWidget* emptyHolder_{};
  QVBoxLayout* emptyLayout_{};
  QWidget* emptyContent_ = nullptr;
  State state_ = State::pending;
  int rowHeight_ = 44;
};
