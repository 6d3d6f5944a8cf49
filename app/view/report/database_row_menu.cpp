/*
 * Builds the entries of a report row's menu. Each carries the value that
 * DatabaseDetailsView::chooseEntry() branches on, and when ownRow is false only the entry with "2"
 * is added.
 */
#include "view/report/database_row_menu.h"

#include "model/theme/apptheme.h"
#include "view/report/database_icons.h"

DatabaseRowMenu::DatabaseRowMenu(bool ownRow, QWidget* parent) : RowMenu(parent) {
  setObjectName(QStringLiteral("databaseRowMenu"));
  const QColor text = AppTheme::current().onSurface;
  if (ownRow) {
    addEntry(QStringLiteral("Edit"), QStringLiteral("1"), DatabaseIcons::editDocument(), text);
  }
  addEntry(QStringLiteral("Analysis"), QStringLiteral("2"), DatabaseIcons::barChart(), text);
  if (ownRow) {
    addRedEntry(QStringLiteral("Delete"), QStringLiteral("3"), DatabaseIcons::personRemove());
  }
}
