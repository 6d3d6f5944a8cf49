/*
 * Supplies and paints the cards of a colleague list. The model keeps one map per colleague and
 * derives the name, photo address, position and zone from it whenever a role is asked for. The
 * delegate reads those roles and draws the whole card itself, with the arrow on the left, the
 * photo on the right and three lines of text between, so a row needs no widgets. Photos come from
 * the PhotoCache at paint time.
 */
#include "colleague_list.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextOption>
#include <utility>

#include "model/design/custome_image.h"
#include "model/function/text_direction.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "model/users/user_row.h"
#include "state/appearance.h"
#include "state/off_ui_thread.h"
#include "widgets/network_image.h"
#include "widgets/photo_cache.h"

// The exchange puts the new rows in place and yields the old ones for release, all between the
// begin and end of the reset, so that views drop their old indexes.
void ColleagueListModel::setRows(const QList<QVariantMap>& rows) {
  beginResetModel();
  // The rows shown before may be the last hold on thousands of maps: let go off the UI thread.
  releaseOffUiThread(std::exchange(rows_, rows));
  endResetModel();
}

ColleagueListModel::~ColleagueListModel() {
  releaseOffUiThread(std::move(rows_));
}

// The list is flat: a valid parent is a row, and rows have no children.
int ColleagueListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ColleagueListModel::data(const QModelIndex& index, int role) const {
  // A valid index never has a negative row, so only the upper end is checked.
  if (!index.isValid() || index.row() >= rows_.size()) {
    return {};
  }
  const QVariantMap& row = rows_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      return userInfoText(row, QStringLiteral("users_name"));
    case kRowRole:
      return row;
    case kPhotoRole:
      return userPhotoUrl(row);
    case kPositionRole:
      return userInfoText(row, QStringLiteral("users_position"));
    case kZoneRole:
      return userInfoText(row, QStringLiteral("users_zone"));
    default:
      return {};
  }
}

// The arrow is rendered once and reused by every row. `photos` is used without a null check when a
// card with a fetchable photo is painted.
ColleagueCardDelegate::ColleagueCardDelegate(PhotoCache* photos, QObject* parent)
    : QStyledItemDelegate(parent),
      photos_(photos),
      arrow_(glyphPixmap(AppIcons::arrowLeft(), AppColor::peach, 22)) {}

QSize ColleagueCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex&) const {
  // As wide as the list shows, so that no row reaches under a scroll bar.
  if (auto* view = qobject_cast<const QAbstractItemView*>(parent())) {
    return {view->viewport()->width(), kRowHeight};
  }
  // Used when the delegate's parent is not an item view; 400 serves while the option has no width
  // yet.
  return {option.rect.width() > 0 ? option.rect.width() : 400, kRowHeight};
}

void ColleagueCardDelegate::paint(QPainter* painter,
                                  const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  // The view paints its rows with the same painter, so the pen, brush, font and hints set here are
  // put back at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const bool dark = Appearance::instance().isDark();
  const QRectF card = QRectF(option.rect).adjusted(10, 5, -10, -5);
  QColor fill = AppTheme::current().cardColor;
  if (option.state & QStyle::State_MouseOver) {
    fill = dark ? fill.lighter(125) : fill.darker(103);
  }
  painter->setPen(QPen(QColor(0, 0, 0, dark ? 90 : 28), 1));
  painter->setBrush(fill);
  painter->drawRoundedRect(card, 12, 12);

  const int side = kPhotoSize;
  const QRect photoBox(int(card.right()) - 14 - side, int(card.center().y()) - side / 2, side,
                       side);
  const QString url = index.data(ColleagueListModel::kPhotoRole).toString();
  // A colleague without a photo: the drawn stand-in, and no request.
  const QPixmap photo = NetworkImage::isFetchable(QUrl(url)) ? photos_->photo(url) : QPixmap();
  if (!NetworkImage::isFetchable(QUrl(url))) {
    paintColleagueWithoutPhoto(*painter, QRectF(photoBox));
  } else if (photo.isNull()) {
    // A fetchable address for which the cache has no picture to give shows as a ring in the
    // photo's place.
    painter->setPen(QPen(AppColor::peach, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(photoBox.adjusted(2, 2, -2, -2));
  } else {
    painter->drawPixmap(photoBox, photo);
  }

  const QRect arrowBox(int(card.left()) + 14, int(card.center().y()) - 11, 22, 22);
  painter->drawPixmap(arrowBox, arrow_);

  const int textRight = photoBox.left() - 14;
  // QRect::right() is left + width - 1. For a row starting at x = 0 the card starts at 10, the
  // arrow covers 24 to 45 and the text starts at 59.
  const int textLeft = arrowBox.right() + 14;
  // In a very narrow row the photo and arrow would leave a negative width.
  const int width = qMax(0, textRight - textLeft);
  const TextStyle nameStyle = fontStyle15Bold();
  const TextStyle detailStyle = fontStyle15Grey();
  const QFontMetrics nameMetrics(nameStyle.font);
  const QFontMetrics detailMetrics(detailStyle.font);
  const int lineGap = 2;
  // The height of three lines and two gaps, to centre them as a block. With a name line of 18 and
  // detail lines of 17 it is 18 + 2 * 19 = 56, so the text starts 28 above the card's centre.
  const int total = nameMetrics.height() + 2 * (detailMetrics.height() + lineGap);
  int y = int(card.center().y()) - total / 2;
  // Draws one line and moves y below it, so the order of the calls is the order on the card. An
  // empty text still takes its height, which keeps the other lines in place.
  const auto line = [&](const QString& text, const TextStyle& style, const QFontMetrics& metrics) {
    painter->setFont(style.font);
    painter->setPen(style.color);
    const QRectF box(textLeft, y, width, metrics.height());
    // Right-aligned, yet laid out in the direction of its own letters: under
    // the list's right-to-left direction "Medical Rep." would show as
    // ".Medical Rep".
    const Qt::LayoutDirection direction = getTextDirection(text);
    // AlignAbsolute keeps the text at the physical right; without it Qt mirrors AlignRight to the
    // left for right-to-left text.
    QTextOption option(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    painter->drawText(box, metrics.elidedText(text, Qt::ElideRight, width), option);
    y += metrics.height() + lineGap;
  };
  line(index.data(Qt::DisplayRole).toString(), nameStyle, nameMetrics);
  line(index.data(ColleagueListModel::kPositionRole).toString(), detailStyle, detailMetrics);
  line(index.data(ColleagueListModel::kZoneRole).toString(), detailStyle, detailMetrics);
  painter->restore();
}
