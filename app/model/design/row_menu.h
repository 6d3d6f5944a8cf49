#pragma once

#include <QColor>
#include <QMenu>

#include "widgets/font_icon.h"

// The pop-up menu of a grid row: entries with an icon, each carrying its
// value as data; a red entry has its text in red too. Built for the theme in
// effect.
class RowMenu : public QMenu {
  Q_OBJECT

 public:
  explicit RowMenu(QWidget* parent = nullptr);

  // Appends an entry whose icon is drawn in `ink`.
  QAction* addEntry(const QString& title, const QString& value, const FontGlyph& icon, QColor ink);
  // Appends an entry in red, icon and text.
  QAction* addRedEntry(const QString& title, const QString& value, const FontGlyph& icon);

  // The entry with that data, or null.
  QAction* entry(const QString& value) const;

 protected:
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};
