#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "state/screen.h"

class DatabaseAdminCon;
class StatusSurveyList;

// The representatives of a zone (DatabaseAdminCon): the shared app bar with
// the controller's title (or `title`, when given) and a back arrow, and the
// status view around one row per representative. A tap opens that person's
// report grid, "/DatabaseDetailsView" {id, name}. The route name is kept as
// given and not read. Registers the controller, or uses a registered one.
class NameWidget : public Screen {
  Q_OBJECT

 public:
  NameWidget(QString routeName, std::optional<QString> title, QWidget* parent = nullptr);
  // The same list whose taps open `opens` {id, name} instead.
  NameWidget(QString routeName, std::optional<QString> title, QString opens, QWidget* parent);

  void refresh() override;

  const std::shared_ptr<DatabaseAdminCon>& controller() const { return controller_; }
  StatusSurveyList* rows() const { return rows_; }

 private:
  void openUser(int index) const;

  QString routeName_;
  QString opens_;
  std::shared_ptr<DatabaseAdminCon> controller_;
  StatusSurveyList* rows_ = nullptr;
};
