#pragma once

#include <QMenu>
#include <QStringList>

// The pop-up menu of a doctor row: of "Edit" (data "1"), "Analysis" ("2") and
// "Delete" ("3", icon and text in red) those in `entries`, in that order.
// With `peachIcons` the Edit and Analysis icons are peach, otherwise in the
// text colour. Built for the theme in effect.
class SurveyRowMenu : public QMenu {
  Q_OBJECT

 public:
  SurveyRowMenu(const QStringList& entries, bool peachIcons, QWidget* parent = nullptr);

  // The entry with that data, or null.
  QAction* entry(const QString& value) const;

 protected:
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};
