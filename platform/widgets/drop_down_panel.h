#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "drop_down_model.h"
#include "scheduler.h"

class DropDownRowPictures;
class QLabel;
class QStyledItemDelegate;
class QLineEdit;
class QListView;
class QStackedWidget;
class QVBoxLayout;

// The open list of a searchable drop-down, laid over the window under (or,
// without room, above) its field: an optional title and search box, then the
// choices, a waiting view while an asynchronous source loads, an error view
// when it fails, and an empty view when nothing matches. It opens with the
// chosen row (the first ticked one) in view. Filtering waits
// `debounceMs` after the last keystroke. Only the rows in view are drawn,
// whatever the count: a caller's row is built as it comes into view and kept
// as a picture (drop_down_row.h), never as a widget per row. A press outside,
// Escape or the mouse's back button (wherever the focus is), or the focus
// leaving it closes it; Tab stays inside it. Parented to the field's window
// while open; deletes itself when closed.
class DropDownPanel : public QWidget {
  Q_OBJECT

 public:
  enum class ListState { loading, error, empty, items };

  struct Look {
    QColor background{};
    QColor text{};
    QFont font{};
    QColor selection{};
    QColor checkFill{};
    QColor checkMark = Qt::black;
    int radius = 20;
    int maxHeight = 350;
  };

  struct Config {
    bool multi = false;
    bool showSearchBox = false;
    QString title{};
    QVariantList items{};
    std::function<QCoro::Task<QVariantList>(QString)> asyncItems{};
    std::function<QString(const QVariant&)> itemAsString{};
    // A row of the caller's own, drawn in place of the panel's text: built
    // when the row comes into view and drawn as a picture, then deleted (it
    // takes no clicks of its own). `selected` is the current item of a single
    // choice, or a ticked item of a multiple choice. All rows take the height
    // of the tallest drawn so far (the first few at the opening); a frame
    // builds the rows it has time for and shows the others' text until the
    // next. The panel draws the tick at the end.
    std::function<QWidget*(const QVariant& item, bool selected)> itemBuilder{};
    std::function<QWidget*()> emptyBuilder{};
    std::function<QWidget*()> errorBuilder{};
    std::function<QWidget*()> loadingBuilder{};
    std::function<QWidget*()> searchBoxBuilder{};  // must hold a QLineEdit
    QVariant selectedItem{};
    QVariantList selectedItems{};
    QString searchText{};
    int debounceMs = 1000;
    Look look{};
  };

  explicit DropDownPanel(Config config, QWidget* parent = nullptr);
  ~DropDownPanel() override;

  // Opens under `anchor`, in its window.
  void openUnder(QWidget* anchor);
  void close();

  // Filters now, as the debounce does when it fires.
  void applyFilter(const QString& text);
  void setScheduler(Scheduler scheduler) { scheduler_ = std::move(scheduler); }

  ListState listState() const { return state_; }
  DropDownModel* model() const { return model_; }
  QListView* listView() const { return view_; }
  QLineEdit* searchBox() const { return search_; }
  // Picks the row as a click does.
  void activateRow(int row);
  // The caller's row for `row` as the list draws it, built afresh and owned
  // by the caller; null without an itemBuilder.
  QWidget* buildRow(int row) const;
  // Where the mark of `row` (its tick box) lies in the list's viewport.
  QRect markRect(int row) const;

 signals:
  void chosen(const QVariant& item);
  void checkedChanged(const QVariantList& items);
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  static QCoro::Task<> load(QPointer<DropDownPanel> self,
                            int generation,
                            std::function<QCoro::Task<QVariantList>(QString)> source,
                            QString text);
  void setItems(const QVariantList& items);
  void foldWhileIdle();
  void setState(ListState state);
  void place();
  // The focusable field the list was opened from.
  QWidget* field() const;
  void focusMoved(QWidget* now);
  // The row's item is the current choice, or a ticked one.
  bool isMarked(int row) const;
  // The first such row in list order, or -1.
  int firstMarkedRow() const;
  // Scrolls the chosen row (the first ticked one) into the middle of the list.
  void showChosenRow();
  void searchEdited(const QString& text);

  Config config_{};
  Scheduler scheduler_{};
  DropDownModel* model_{};
  std::unique_ptr<DropDownRowPictures> pictures_{};
  QStyledItemDelegate* delegate_{};
  QMetaObject::Connection focusConnection_{};
  QListView* view_{};
  QLineEdit* search_ = nullptr;
  QStackedWidget* stack_{};
  QWidget* loadingView_{};
  QWidget* errorView_{};
  QWidget* emptyView_{};
  QPointer<QWidget> anchor_{};
  ListState state_ = ListState::items;
  int loadGeneration_ = 0;
  int filterGeneration_ = 0;
  bool closing_ = false;
  bool folding_ = false;
};
