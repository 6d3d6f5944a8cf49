#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QVariant>
#include <functional>

// What a suggestion row shows, as plain text: a title, an optional subtitle
// under it and an optional text at the trailing end.
struct TypeAheadRow {
  QString title{};
  QString subtitle{};
  QString trailing{};
};

// The suggestions of a type-ahead field, in the source's order. A row's texts
// are made only when the row is drawn, so a long answer costs no more than
// the rows in view.
class TypeAheadModel : public QAbstractListModel {
  Q_OBJECT

 public:
  static constexpr int kItemRole = Qt::UserRole + 1;

  using RowOf = std::function<TypeAheadRow(const QVariant&)>;

  // Without `rowOf` a row shows its item's text form as the title.
  explicit TypeAheadModel(RowOf rowOf = {}, QObject* parent = nullptr);

  void setItems(QVariantList items);
  const QVariantList& items() const { return items_; }
  QVariant itemAt(int row) const;
  TypeAheadRow rowAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  RowOf rowOf_{};
  QVariantList items_{};
};
