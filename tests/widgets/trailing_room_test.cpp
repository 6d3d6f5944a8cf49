// The room the scrolling pieces keep under a floating button: scrolled to
// their end, the last row and the last column lie clear of the button, and so
// does the end of the horizontal scroll bar; the room goes with the button.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "data_grid_fixture.h"
#include "wait.h"
#include "widgets/card_list.h"
#include "widgets/trailing_room.h"

namespace {

// Puts each kind of scrolling piece into a host of fixed size, lays a button over the bottom right
// corner and calls keepRoomUnder() with it. The test then scrolls to the end and compares the last
// cell with the button, both in host coordinates. What differs between the pieces lies in the two
// functions of a Piece: one makes it, the other finds its last cell. One parameterised test runs
// them all.
constexpr QSize kHost{420, 320};
constexpr int kButton = 60;
constexpr int kMargin = 16;

// Moves a rect from the widget's own coordinates to the host's; the widget must lie inside the
// host. Only the corner is mapped, since the size does not change.
QRect inHost(const QWidget* host, const QWidget* widget, const QRect& rect) {
  return QRect(widget->mapTo(host, rect.topLeft()), rect.size());
}

// One row of the test's table. lastCell casts the area to the type that make of the same entry
// returned, so the two must be changed together.
struct Piece {
  const char* name;
  // Makes the scrolling piece inside `host`.
  std::function<QAbstractScrollArea*(QWidget* host)> make;
  // The last row's cell in the last column, in host coordinates.
  std::function<QRect(QWidget* host, QAbstractScrollArea* area)> lastCell;
  bool sideways = false;  // it scrolls sideways too
};

// Eight columns of long texts and forty rows, meant to outgrow the 420 by 320 host both ways so
// that both scroll bars have a way to go.
std::shared_ptr<const DataGridRowSource> roomTable() {
  QStringList names;
  for (int column = 0; column < 8; ++column) {
    names << QStringLiteral("column%1").arg(column);
  }
  std::vector<QStringList> rows;
  for (int row = 0; row < 40; ++row) {
    QStringList cells;
    for (int column = 0; column < 8; ++column) {
      cells << QStringLiteral("cell %1 of a long row %2").arg(column).arg(row);
    }
    rows.push_back(cells);
  }
  return std::make_shared<TableSource>(namedColumns(names), rows);
}

const Piece kPieces[] = {
    {"CardList",
     [](QWidget* host) -> QAbstractScrollArea* {
       CardList::Layout layout;
       layout.rowHeight = 40;
       auto* list = new CardList(
           layout, [](QWidget* parent) { return new QLabel(parent); },
           [](QWidget* card, int row) { static_cast<QLabel*>(card)->setNum(row); }, host);
       // Thirty cards of 40 are at least 1200 pixels, well over the host's 320.
       list->setCount(30);
       return list;
     },
     [](QWidget* host, QAbstractScrollArea* area) {
       auto* list = static_cast<CardList*>(area);
       QWidget* card = list->cardForRow(list->count() - 1);
       // Without a card for the last row the rect is empty, and the test's isValid() check fails
       // instead of passing by chance.
       return card ? inHost(host, card->parentWidget(), card->geometry()) : QRect();
     }},
    {"DataGrid",
     [](QWidget* host) -> QAbstractScrollArea* {
       auto* grid = new DataGrid({.frozenColumns = 1}, host);
       grid->setSource(roomTable());
       // The table view inside the grid does the scrolling, so it is returned in place of the
       // grid; build() finds its way back to the grid.
       return grid->tableView();
     },
     [](QWidget* host, QAbstractScrollArea* area) {
       auto* table = static_cast<QTableView*>(area);
       const QModelIndex last =
           table->model()->index(table->model()->rowCount() - 1, table->model()->columnCount() - 1);
       return inHost(host, table->viewport(), table->visualRect(last));
     },
     true},
    {"QListView",
     [](QWidget* host) -> QAbstractScrollArea* {
       auto* list = new QListView(host);
       // The scroll bar then counts pixels rather than whole rows.
       list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
       QStringList rows;
       for (int row = 0; row < 40; ++row) {
         rows << QStringLiteral("row %1").arg(row);
       }
       // The list is the model's parent and deletes it.
       list->setModel(new QStringListModel(rows, list));
       return list;
     },
     [](QWidget* host, QAbstractScrollArea* area) {
       auto* list = static_cast<QListView*>(area);
       return inHost(host, list->viewport(),
                     list->visualRect(list->model()->index(list->model()->rowCount() - 1, 0)));
     }},
    {"QScrollArea",
     [](QWidget* host) -> QAbstractScrollArea* {
       auto* area = new QScrollArea(host);
       area->setWidgetResizable(true);
       auto* content = new QWidget;
       auto* column = new QVBoxLayout(content);
       column->setContentsMargins(0, 0, 0, 0);
       for (int row = 0; row < 20; ++row) {
         auto* label = new QLabel(QStringLiteral("row %1").arg(row), content);
         label->setFixedHeight(40);
         column->addWidget(label);
       }
       area->setWidget(content);
       return area;
     },
     [](QWidget* host, QAbstractScrollArea* area) {
       QWidget* content = static_cast<QScrollArea*>(area)->widget();
       // The labels are direct children of the content and come in the order they were added, so
       // the last one is the bottom row.
       const QList<QLabel*> rows = content->findChildren<QLabel*>();
       return inHost(host, content, rows.last()->geometry());
     }},
};

class TrailingRoomTest : public ::testing::TestWithParam<Piece> {
 protected:
  // The piece filling a host, with or without a button over its corner.
  QAbstractScrollArea* build(bool withButton) {
    host_ = std::make_unique<QWidget>();
    host_->resize(kHost);
    auto* layout = new QVBoxLayout(host_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    QAbstractScrollArea* area = GetParam().make(host_.get());
    QWidget* outer = area;
    // The area may sit deeper in the piece, as the grid's table does. The climb ends at the host's
    // direct child, which is what the layout must take, and needs the area to lie somewhere inside
    // the host.
    while (outer->parentWidget() != host_.get()) {
      outer = outer->parentWidget();
    }
    layout->addWidget(outer);
    host_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(host_.get()));
    if (withButton) {
      button_ = new QToolButton(host_.get());
      button_->setFixedSize(kButton, kButton);
      // The button's corner comes to 420 - 60 - 16 = 344 and 320 - 60 - 16 = 244, which leaves 16
      // pixels to the right and below.
      button_->move(kHost.width() - kButton - kMargin, kHost.height() - kButton - kMargin);
      button_->show();
      keepRoomUnder(button_);
    }
    // Gives the event loop time to carry out the layout before anything is measured.
    runFor(20);
    return area;
  }

  // Goes to the maximum of both bars as they stand now, so the room must already be in place when
  // this is called.
  static void scrollToTheEnd(QAbstractScrollArea* area) {
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    runFor(20);
  }

  std::unique_ptr<QWidget> host_;
  // Owned by the host as its child; null when the piece was built without a button.
  QToolButton* button_ = nullptr;
};

TEST_P(TrailingRoomTest, TheLastCellScrollsClearOfTheButton) {
  QAbstractScrollArea* area = build(true);
  scrollToTheEnd(area);
  const QRect last = GetParam().lastCell(host_.get(), area);
  // An empty rect intersects nothing, so without this check a missing cell would pass the next
  // one.
  ASSERT_TRUE(last.isValid());
  EXPECT_FALSE(last.intersects(button_->geometry()))
      << "last cell " << last.x() << "," << last.y() << " " << last.width() << "x" << last.height();
  if (GetParam().sideways) {
    // Qt puts the bar into a container of its own inside the area, so its geometry is mapped from
    // its parent and not from the area.
    QScrollBar* bar = area->horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_FALSE(
        inHost(host_.get(), bar->parentWidget(), bar->geometry()).intersects(button_->geometry()))
        << "the end of the scroll bar lies under the button";
  }
  // The button going takes the room away again.
  const int withRoom = area->verticalScrollBar()->maximum();
  button_->hide();
  runFor(20);
  EXPECT_LT(area->verticalScrollBar()->maximum(), withRoom);
}

// The piece's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pieces,
                         TrailingRoomTest,
                         ::testing::ValuesIn(kPieces),
                         [](const ::testing::TestParamInfo<Piece>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
