#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "drop_down_model.h"
#include "scheduler.h"

class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QVBoxLayout;

// The open list of a searchable drop-down, laid over the window under (or,
// without room, above) its field: an optional title and search box, then the
// choices, a waiting view while an asynchronous source loads, an error view
// when it fails, and an empty view when nothing matches. Filtering waits
// `debounceMs` after the last keystroke. A press outside or Escape closes it.
// Parented to the field's window while open; deletes itself when closed.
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
    // A row of the caller's own, drawn in place of the panel's: `selected` is
    // the current item of a single choice, or a ticked item of a multiple
    // choice (the row is built again when its tick changes). The row shows
    // the mark itself; the panel draws nothing under it.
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
  void setState(ListState state);
  void place();
  void rebuildRowWidgets();
  void rebuildRowWidget(int row);
  // The row's item is the current choice, or a ticked one.
  bool isMarked(int row) const;
  void searchEdited(const QString& text);

  Config config_{};
  Scheduler scheduler_{};
  DropDownModel* model_{};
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
};
