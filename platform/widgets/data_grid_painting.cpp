/*
 * Draws the grid's cells and its column header with a plain QPainter, from what the model answers
 * for each role. A cell gets its background and bottom line first, then either its mark or its
 * text. The size methods add the same paddings and line thickness that the paint methods take off
 * again, so a change to one side has to be made on the other. The header measures and paints its
 * titles in one shared font for the same reason.
 */
#include "data_grid_painting.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "data_grid_model.h"

namespace {

// The selection tints the row instead of covering it, so every text colour stays readable.
QColor selectionTint(const QPalette& palette) {
  QColor tint = palette.color(QPalette::Highlight);
  // Each channel ends up as 0.45 of the highlight plus 0.55 of what lies beneath, so paint first
  // lays down the window colour.
  tint.setAlphaF(0.45f);
  return tint;
}

// An alignment that is only horizontal would put the text at the top of the cell; Qt::AlignCenter
// already has a vertical part and passes unchanged.
Qt::Alignment withVertical(Qt::Alignment alignment) {
  return alignment & Qt::AlignVertical_Mask ? alignment : alignment | Qt::AlignVCenter;
}

}  // namespace

DataGridDelegate::DataGridDelegate(DataGridStyle style, QObject* parent)
    : QAbstractItemDelegate(parent), style_(std::move(style)) {}

void DataGridDelegate::paint(QPainter* painter,
                             const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const QPalette& palette = option.palette;
  const QRect& rect = option.rect;
  if (option.state & QStyle::State_Selected) {
    // Over the style's own full highlight, which the view paints first.
    painter->fillRect(rect, palette.color(QPalette::Window));
    painter->fillRect(rect, selectionTint(palette));
  }
  // Drawn after the selection, so the line stays visible on a selected row. It takes the lowest
  // pixel row of the cell.
  painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1),
                    style_.resolvedLine(palette));
  if (const QVariant mark = index.data(Qt::DecorationRole); mark.isValid()) {
    // Leaves a pixel free above and below: a cell 30 high gets the full 22, one 16 high gets 14,
    // and a very flat one still gets 1.
    const int side = std::max(1, std::min(DataGridModel::kMarkSize, rect.height() - 2));
    const QRect box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    mark.value<QIcon>().paint(painter, box);
    return;
  }

  const QVariant foreground = index.data(Qt::ForegroundRole);
  const QColor ink =
      foreground.isValid() ? foreground.value<QColor>() : palette.color(QPalette::Text);
  QFont font = option.font;
  if (index.data(DataGridModel::kBoldRole).toBool()) {
    font.setBold(true);
  }
  const Qt::Alignment alignment =
      withVertical(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
  painter->setFont(font);
  painter->setPen(ink);
  // The extra pixel at the bottom keeps the text off the row's line.
  const QRect text = rect.adjusted(style_.cellPadding, style_.cellVerticalPadding,
                                   -style_.cellPadding, -style_.cellVerticalPadding - 1);
  // A text that fits stays on one line: the wrapping layout keeps a margin for the font's
  // overhang and would break a text that the fitted width holds.
  const QString shown = index.data(Qt::DisplayRole).toString();
  // Measured in `font` after bold was applied, as bold text is usually wider. A text with a line
  // break skips the measuring, because a single advance says nothing about its separate lines.
  const bool oneLine = !shown.contains(QLatin1Char('\n')) &&
                       QFontMetrics(font).horizontalAdvance(shown) <= text.width();
  // drawText takes the text as plain text: markup shows as written.
  painter->drawText(text, static_cast<int>(alignment) | (oneLine ? 0 : Qt::TextWordWrap), shown);
}

QSize DataGridDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const QFontMetrics metrics(option.font);
  // Sized for one line in the option's font. An advance of 50 with a cell padding of 8 gives a
  // width of 66; the last pixel of the height is the row's line.
  return {
      metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 2 * style_.cellPadding,
      metrics.height() + 2 * style_.cellVerticalPadding + 1};
}

DataGridHeader::DataGridHeader(DataGridStyle style, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), style_(std::move(style)) {
  // A QHeaderView does not react to clicks by default, and sorting by a click on a title needs
  // them.
  setSectionsClickable(true);
  setHighlightSections(false);
  setMinimumSectionSize(16);
}

QFont DataGridHeader::titleFont() const {
  QFont bold = font();
  bold.setBold(true);
  return bold;
}

int DataGridHeader::fittedHeight() const {
  // The last 2 pixels are the line under the header. A font height of 16 with a vertical padding
  // of 4 gives 26.
  return QFontMetrics(titleFont()).height() + 2 * style_.cellVerticalPadding + 2;
}

void DataGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const QPalette& palette = this->palette();
  painter->fillRect(rect, style_.resolvedHeaderBackground(palette));
  // Covers the last two pixel rows: in a section 30 high starting at 0, `bottom()` is 29 and the
  // line fills 28 and 29.
  painter->fillRect(QRect(rect.left(), rect.bottom() - 1, rect.width(), 2),
                    style_.resolvedLine(palette));
  QRect text = rect.adjusted(style_.cellPadding, 0, -style_.cellPadding, -2);
  const QColor ink = style_.resolvedHeaderText(palette);
  if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
    // Narrows the title's space on the right, so a centred title moves 7 pixels left when its
    // column becomes the sorted one.
    text.setRight(text.right() - kArrowSpace);
    // Uses the right edge just moved: the arrow's middle lies 9 pixels past it, and its 9 pixel
    // width spans 4.5 to 13.5 of the 14 set aside.
    const QPointF middle(text.right() + kArrowSpace / 2.0 + 2, rect.center().y() + 0.5);
    QPainterPath arrow;
    const bool up = sortIndicatorOrder() == Qt::AscendingOrder;
    // Painter coordinates grow downwards, so a negative tip points up, for ascending order.
    const double tip = up ? -3.0 : 3.0;
    arrow.moveTo(middle + QPointF(-4.5, -tip));
    arrow.lineTo(middle + QPointF(4.5, -tip));
    arrow.lineTo(middle + QPointF(0, tip));
    arrow.closeSubpath();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(arrow, ink);
  }
  const QFont font = titleFont();
  const QString title =
      model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
  painter->setFont(font);
  painter->setPen(ink);
  painter->drawText(text, Qt::AlignCenter,
                    QFontMetrics(font).elidedText(title, Qt::ElideRight, text.width()));
}

QSize DataGridHeader::sectionSizeFromContents(int logicalIndex) const {
  const QFontMetrics metrics(titleFont());
  const QString title =
      model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
  // Adds the arrow's room whether or not the column is sorted, so that sorting does not cut a
  // fitted title. A title of 60 with a padding of 8 gives 90; painting takes off 16 and 14, which
  // leaves exactly 60.
  return {metrics.horizontalAdvance(title) + 2 * style_.cellPadding + kArrowSpace, fittedHeight()};
}
