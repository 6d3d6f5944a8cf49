#pragma once

#include <QMenu>

// The pop-up menu of a report row: "Edit" (data "1"), "Analysis" ("2") and
// "Delete" ("3", in red) for the user's own report, "Analysis" alone for
// another's. Icons and texts follow the theme in effect when it is built.
class DatabaseRowMenu : public QMenu {
  Q_OBJECT

 public:
  DatabaseRowMenu(bool ownRow, QWidget* parent = nullptr);

  // The entry with that data ("1", "2", "3"), or null.
  QAction* entry(const QString& value) const;

 protected:
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};
