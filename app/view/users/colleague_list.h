#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QVariantMap>

class PhotoCache;

// The shown colleague rows of the directory, one list item each.
class ColleagueListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  static constexpr int kRowRole = Qt::UserRole + 1;       // the row's map
  static constexpr int kPhotoRole = Qt::UserRole + 2;     // the photo address
  static constexpr int kPositionRole = Qt::UserRole + 3;  // "No info" when missing
  static constexpr int kZoneRole = Qt::UserRole + 4;

  using QAbstractListModel::QAbstractListModel;
  ~ColleagueListModel() override;

  void setRows(const QList<QVariantMap>& rows);
  const QList<QVariantMap>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  // Qt::DisplayRole: the name ("No info" when missing).
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QList<QVariantMap> rows_;
};

// Paints a colleague row as a card: the peach left arrow in front, the name
// (bold), position and zones right-aligned, the round photo behind them.
// Photos come from `photos`; a row repaints when its photo is ready.
class ColleagueCardDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int kPhotoSize = 56;
  static constexpr int kRowHeight = 96;

  ColleagueCardDelegate(PhotoCache* photos, QObject* parent = nullptr);

  void paint(QPainter* painter,
             const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  PhotoCache* photos_;
  QPixmap arrow_;  // drawn once: rendering the glyph per row would cost a frame
};
