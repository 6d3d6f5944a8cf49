/*
 * Shows a row source through a model, a sort proxy, a main view and a second view for the frozen
 * columns, with summary lines below. A new source passes through a fixed order: model reset, flags
 * sized to it, columns shown or hidden, widths fitted, then heights, because a row's height
 * depends on its cells' widths. The flags go by source index but row heights by shown position,
 * and sourceRow() translates. While applyingWidths_ or fittingHeights_ is up, the slots ignore
 * signals raised by the grid's own changes.
 */
#include "data_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "data_grid_fitting.h"
#include "data_grid_frozen.h"
#include "data_grid_model.h"
#include "data_grid_painting.h"
#include "data_grid_view.h"
#include "state/appearance.h"

namespace {

// One summary line: plain text on one line across the grid, under a line.
class SummaryLine : public QWidget {
 public:
  SummaryLine(DataGridStyle style, QWidget* parent) : QWidget(parent), style_(std::move(style)) {
    // The width hint is ignored, so a long summary is elided at its end instead of widening the
    // grid; the height stays at the hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  }

  const QString& text() const { return text_; }
  void setText(QString text) {
    text_ = std::move(text);
    updateGeometry();
    update();
  }

  QSize sizeHint() const override {
    const QFontMetrics metrics(lineFont());
    // The extra pixel is the line painted along the top edge. With a font height of 16 and a
    // padding of 6 this gives 29, and paintEvent() takes off 7 above and 6 below, which leaves the
    // 16 for the text.
    return {metrics.horizontalAdvance(text_) + 2 * style_.summaryPadding,
            metrics.height() + 2 * style_.summaryPadding + 1};
  }
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.fillRect(QRect(0, 0, width(), 1), style_.resolvedLine(palette()));
    const QFont font = lineFont();
    const QRect area = rect().adjusted(style_.summaryPadding, style_.summaryPadding + 1,
                                       -style_.summaryPadding, -style_.summaryPadding);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(text_, Qt::ElideRight, area.width()));
  }

 private:
  QFont lineFont() const {
    QFont font = this->font();
    font.setBold(style_.summaryBold);
    return font;
  }

  DataGridStyle style_;
  QString text_{};
};

// The cast relies on every DataGridTableView having a DataGridHeader as its horizontal header.
DataGridHeader* headerOf(const DataGridTableView* view) {
  return static_cast<DataGridHeader*>(view->horizontalHeader());
}

}  // namespace

DataGrid::DataGrid(DataGridSettings settings, QWidget* parent)
    : QWidget(parent),
      settings_(std::move(settings)),
      model_(new DataGridModel(this)),
      proxy_(new DataGridSortModel(this)),
      view_(new DataGridTableView(settings_.style, this)),
      frozen_(new DataGridTableView(settings_.style, view_)),
      link_(nullptr),
      fitter_(std::make_unique<DataGridFitter>(
          font(),
          DataGridFitter::Padding{settings_.style.cellPadding,
                                  settings_.style.cellVerticalPadding})) {
  proxy_->setSourceModel(model_);
  view_->setModel(proxy_);
  link_ = new DataGridFrozenLink(view_, frozen_, std::max(0, settings_.frozenColumns),
                                 settings_.style, this);
  for (DataGridTableView* view : {view_, frozen_}) {
    QHeaderView* header = view->horizontalHeader();
    header->setSortIndicatorShown(settings_.sortable);
    // Section -1 is no column, so no arrow shows until a header is clicked.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSectionsClickable(settings_.sortable);
    header->setSectionResizeMode(settings_.resizableColumns ? QHeaderView::Interactive
                                                            : QHeaderView::Fixed);
    header->setStretchLastSection(false);
    header->setFixedHeight(headerOf(view)->fittedHeight());
    view->verticalHeader()->setDefaultSectionSize(fitter_->lineRowHeight());
    connect(header, &QHeaderView::sectionClicked, this, &DataGrid::sortByHeader);
    connect(view, &DataGridTableView::cellTapped, this, &DataGrid::onTapped);
  }
  connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this,
          &DataGrid::onSectionResized);
  connect(view_, &DataGridTableView::geometryChanged, this, &DataGrid::onViewChanged);
  connect(view_->verticalScrollBar(), &QAbstractSlider::valueChanged, this,
          &DataGrid::fitHeightsInView);
  connect(&Appearance::instance(), &Appearance::themeChanged, this, &DataGrid::onThemeChanged);
  // Widths dragged by hand change the heights; once per event loop pass, not per pixel.
  refitHeights_.setSingleShot(true);
  refitHeights_.setInterval(0);
  connect(&refitHeights_, &QTimer::timeout, this, &DataGrid::refitHeights);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_, 1);
  for (std::size_t i = 0; i < settings_.summaryRows.size(); ++i) {
    auto* line = new SummaryLine(settings_.style, this);
    summaries_.push_back(line);
    layout->addWidget(line);
  }
  if (settings_.emptyView) {
    empty_ = settings_.emptyView(this);
    // No layout manages the empty view, so eventFilter() places it again whenever the viewport
    // moves, resizes or is shown.
    view_->viewport()->installEventFilter(this);
  }
  updateSummaries();
  placeEmptyView();
}

DataGrid::~DataGrid() {
  // The views are deleted after this body, with the members gone; what they signal then must
  // reach neither the grid nor the link.
  for (QObject* sender : std::initializer_list<QObject*>{
           view_, frozen_, view_->horizontalHeader(), frozen_->horizontalHeader(),
           view_->verticalScrollBar(), frozen_->verticalScrollBar()}) {
    QObject::disconnect(sender, nullptr, this, nullptr);
    QObject::disconnect(sender, nullptr, link_, nullptr);
  }
}

const DataGridRowSource* DataGrid::source() const {
  return model_->source();
}

QTableView* DataGrid::tableView() const {
  return view_;
}

QTableView* DataGrid::frozenView() const {
  return frozen_;
}

QWidget* DataGrid::summaryLine(int index) const {
  return index >= 0 && index < static_cast<int>(summaries_.size()) ? summaries_[index] : nullptr;
}

DataGridTheme DataGrid::theme() const {
  return {Appearance::instance().isDark(), palette()};
}

void DataGrid::setSource(std::shared_ptr<const DataGridRowSource> source) {
  if (sortColumn_ >= 0) {
    proxy_->sort(-1);  // a new table starts in its own order
  }
  sortColumn_ = -1;
  sortOrder_ = Qt::AscendingOrder;
  for (DataGridTableView* view : {view_, frozen_}) {
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  }
  // The views lay themselves out during the reset; the grid fits once it is over.
  applyingWidths_ = true;
  model_->setSource(std::move(source), theme());
  fitter_->setModel(model_);
  // Both flag lists are indexed by source row and column, so they are sized after the model's
  // reset and before anything is fitted. Widths dragged by hand do not carry over to the new
  // source.
  heightFitted_.assign(static_cast<std::size_t>(model_->rowCount()), false);
  userSized_.assign(static_cast<std::size_t>(model_->columnCount()), false);
  // Zero tells fitColumns() that nothing is fitted for this source yet; otherwise the previous
  // table's widths would act as a lower bound.
  fittedRows_ = 0;
  applyingWidths_ = false;
  applyColumns();
  fitColumns();
  // fitHeightsInView() returns at once in any mode but rowsInView, so with allRows every row is
  // fitted here.
  if (settings_.widthMode == DataGridWidthMode::allRows) {
    fitRowHeights(0, model_->rowCount());
  } else {
    fitHeightsInView();
  }
  updateSummaries();
  placeEmptyView();
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
  if (empty_ && watched == view_->viewport() &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
       event->type() == QEvent::Show)) {
    placeEmptyView();
  }
  // The event is only watched: the base class returns false, and the viewport still handles it.
  return QWidget::eventFilter(watched, event);
}

void DataGrid::placeEmptyView() {
  if (!empty_) {
    return;
  }
  const bool none = model_->rowCount() == 0;
  if (none) {
    // Over the viewport, a child of the grid: a child of the viewport would scroll sideways
    // with the columns.
    QWidget* rows = view_->viewport();
    empty_->setGeometry(QRect(rows->mapTo(this, QPoint(0, 0)), rows->size()));
    empty_->raise();
  }
  empty_->setVisible(none);
}

// Three clicks on column 2 give ascending, descending, ascending; a click on column 0 then starts
// ascending again. No click leads back to the source's own order.
void DataGrid::sortByHeader(int column) {
  if (!settings_.sortable || column < 0 || column >= model_->columnCount()) {
    return;
  }
  sortOrder_ = column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                         : Qt::AscendingOrder;
  sortColumn_ = column;
  proxy_->sort(column, sortOrder_);
  // The header turns its own arrow on a click; both show the grid's order.
  for (DataGridTableView* view : {view_, frozen_}) {
    view->horizontalHeader()->setSortIndicator(column, sortOrder_);
  }
  // Sorting can bring rows into view whose heights have not been fitted yet.
  fitHeightsInView();
}

// Turns a position in the sorted view into a row of the source, -1 when it is out of range. A
// table without columns gives -1 too, as an invalid index has row -1.
int DataGrid::sourceRow(int shownRow) const {
  if (shownRow < 0 || shownRow >= proxy_->rowCount()) {
    return -1;
  }
  return proxy_->mapToSource(proxy_->index(shownRow, 0)).row();
}

int DataGrid::selectedSourceRow() const {
  const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
  // With several cells selected, the first index the selection model lists decides.
  return selected.isEmpty() ? -1 : proxy_->mapToSource(selected.first()).row();
}

QString DataGrid::summaryText(int index) const {
  return index >= 0 && index < static_cast<int>(summaries_.size())
             ? static_cast<SummaryLine*>(summaries_[index])->text()
             : QString();
}

void DataGrid::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::FontChange) {
    return;
  }
  // The fitter takes the new font first, because the line height, the widths and the row heights
  // below all come from it.
  fitter_->setFont(font());
  for (DataGridTableView* view : {view_, frozen_}) {
    view->horizontalHeader()->setFixedHeight(headerOf(view)->fittedHeight());
    view->verticalHeader()->setDefaultSectionSize(fitter_->lineRowHeight());
  }
  std::fill(heightFitted_.begin(), heightFitted_.end(), false);
  // Lets columns shrink with a smaller font: above zero, fitColumns() would keep the wider of the
  // old and new widths in the rowsInView mode.
  fittedRows_ = 0;
  fitColumns();
  refitHeights();
}

void DataGrid::onThemeChanged() {
  model_->restyle(theme());
}

void DataGrid::onTapped(const QModelIndex& index, QPoint globalPosition) {
  const QModelIndex source = proxy_->mapToSource(index);
  if (source.isValid()) {
    // Goes out in source coordinates, so a listener need not know how the rows are sorted.
    emit cellTapped(source.row(), source.column(), globalPosition);
  }
}

void DataGrid::onSectionResized(int column, int oldWidth, int width) {
  // Hiding and showing a column passes through 0; those are not the user's.
  if (applyingWidths_ || oldWidth == 0 || width == 0 ||
      column >= static_cast<int>(userSized_.size())) {
    return;
  }
  // From now on fitColumns() leaves this column's width alone, until setSource() clears the flag.
  userSized_[column] = true;
  refitHeights_.start();
}

void DataGrid::onViewChanged() {
  if (!model_->source() || fittingHeights_ || applyingWidths_) {
    return;
  }
  // Only growth past the count last fitted for brings new widths; a shrinking view keeps those it
  // has. With lines of 24 pixels, a viewport growing from 300 to 480 takes rowsInViewCount() from
  // 13 to 21.
  if (settings_.widthMode == DataGridWidthMode::rowsInView && fittedRows_ < model_->rowCount() &&
      rowsInViewCount() > fittedRows_) {
    // A taller grid shows more rows: the widths take them in, and the heights follow the widths.
    fitColumns();
    refitHeights();
    return;
  }
  fitHeightsInView();
}

void DataGrid::applyColumns() {
  std::vector<bool> shown;
  if (const DataGridRowSource* source = model_->source()) {
    for (const DataGridColumn& column : source->columns()) {
      shown.push_back(column.shown);
    }
  }
  applyingWidths_ = true;
  link_->showColumns(shown);
  applyingWidths_ = false;
}

int DataGrid::rowsInViewCount() const {
  // Every row is at least one line tall, so no more rows than these fit.
  return view_->viewport()->height() / fitter_->lineRowHeight() + 1;
}

std::vector<int> DataGrid::rowsInView() const {
  // rowAt() gives -1 when no row lies at the top edge, and the list then starts at row 0. What is
  // returned are source rows, since the fitter reads the unsorted model.
  const int top = std::max(0, view_->rowAt(0));
  const int end = std::min(proxy_->rowCount(), top + rowsInViewCount());
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(std::max(0, end - top)));
  for (int shown = top; shown < end; ++shown) {
    rows.push_back(sourceRow(shown));
  }
  return rows;
}

// Sets the width of each shown column the user has not dragged. A width above 0 in the column's
// spec is taken as it stands; otherwise the wider of cells and title wins. maxColumnWidth goes to
// the fitting of the cells alone, so cells of 90 under a title of 120 give 120.
void DataGrid::fitColumns() {
  const DataGridRowSource* source = model_->source();
  if (!source) {
    return;
  }
  const bool overAll = settings_.widthMode == DataGridWidthMode::allRows;
  const std::vector<int> rows = overAll ? std::vector<int>() : rowsInView();
  const int arrow = settings_.sortable ? DataGridHeader::kArrowSpace : 0;
  const QFont titleFont = headerOf(view_)->titleFont();
  applyingWidths_ = true;
  for (int column = 0; column < source->columnCount(); ++column) {
    const DataGridColumn& spec = source->columns()[column];
    if (!spec.shown || userSized_[column]) {
      continue;
    }
    int width = spec.width;
    if (width <= 0) {
      const int cells = overAll ? fitter_->fitWidthOverAll(column, settings_.maxColumnWidth)
                                : fitter_->fitWidth(column, rows, settings_.maxColumnWidth);
      width = std::max(cells, fitter_->titleWidth(spec.title, titleFont, arrow));
      if (!overAll && fittedRows_ > 0) {
        // Never narrower than now: a column at 140 whose rows in view need 110 stays at 140, so
        // columns do not jump as the grid grows.
        width = std::max(width, view_->columnWidth(column));  // more rows came into view
      }
    }
    view_->setColumnWidth(column, width);
  }
  applyingWidths_ = false;
  // This is the room for rows, not the rows there are, and so the same measure onViewChanged()
  // compares with. Five rows in a view with room for 13 store 13, which is not below 5, so a
  // taller grid does not fit the widths again.
  fittedRows_ = overAll ? source->rowCount() : rowsInViewCount();
  link_->relayout();
}

std::vector<int> DataGrid::shownWidths() const {
  std::vector<int> widths(static_cast<std::size_t>(model_->columnCount()), 0);
  for (int column = 0; column < model_->columnCount(); ++column) {
    // A hidden column keeps its slot with 0, so the list stays indexed by source column.
    widths[column] = view_->isColumnHidden(column) ? 0 : view_->columnWidth(column);
  }
  return widths;
}

// Fits the shown positions from first up to but not including last. Each source row is measured
// once and then skipped until its flag is cleared, which makes it cheap to call on every scroll
// step.
void DataGrid::fitRowHeights(int first, int last) {
  if (fittingHeights_ || !model_->source() || first >= last) {
    return;
  }
  const std::vector<int> widths = shownWidths();
  std::vector<std::pair<int, int>> changed;
  for (int shown = first; shown < last; ++shown) {
    const int row = sourceRow(shown);
    if (row < 0 || heightFitted_[row]) {
      continue;
    }
    heightFitted_[row] = true;
    const int height = fitter_->rowHeight(row, widths);
    if (height != view_->rowHeight(shown)) {
      changed.emplace_back(shown, height);
    }
  }
  // Heights are gathered first and set in one call. New heights can move the scroll bar, whose
  // slot leads back into this method; the flag turns that inner call away.
  fittingHeights_ = true;
  link_->setRowHeights(changed);
  fittingHeights_ = false;
}

void DataGrid::fitHeightsInView() {
  if (settings_.widthMode != DataGridWidthMode::rowsInView || !model_->source()) {
    return;
  }
  const int top = std::max(0, view_->rowAt(0));
  // One row more than rowsInViewCount(), because the top row may be partly scrolled out: with
  // lines of 24, a 300 pixel view scrolled down by 20 touches 14 rows, not 13.
  fitRowHeights(top, std::min(proxy_->rowCount(), top + rowsInViewCount() + 1));
}

void DataGrid::refitHeights() {
  if (!model_->source()) {
    return;
  }
  // A row's height follows from all shown widths, so one changed column makes every fitted height
  // stale.
  std::fill(heightFitted_.begin(), heightFitted_.end(), false);
  if (settings_.widthMode == DataGridWidthMode::allRows) {
    fitRowHeights(0, proxy_->rowCount());
    return;
  }
  // Rows out of view go back to one line until they come into view again.
  const int line = fitter_->lineRowHeight();
  std::vector<std::pair<int, int>> reset;
  for (int shown = 0; shown < proxy_->rowCount(); ++shown) {
    if (view_->rowHeight(shown) != line) {
      reset.emplace_back(shown, line);
    }
  }
  fittingHeights_ = true;
  link_->setRowHeights(reset);
  // Has to be down again before the next call, since fitRowHeights() does nothing while it is up.
  fittingHeights_ = false;
  fitHeightsInView();
}

void DataGrid::updateSummaries() {
  for (std::size_t i = 0; i < summaries_.size(); ++i) {
    // Line i belongs to summaryRows[i], as the constructor made one line for each entry in that
    // order; the two lists must keep the same length. The source handed over may be null.
    static_cast<SummaryLine*>(summaries_[i])
        ->setText(dataGridSummaryText(settings_.summaryRows[i], model_->source()));
  }
}
