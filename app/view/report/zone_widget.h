#pragma once

#include <QString>
#include <memory>

#include "state/screen.h"

class AnalysisByZoneCon;
class StatusSurveyList;

// The zones that have reports (AnalysisByZoneCon): the shared app bar titled
// "Database" whose arrow replaces every route with "/home", and the status
// view around one row per answer row showing its zone. A tap opens that
// zone's representatives, "/DatabaseByNameView" {zone}. Installs the shared
// back handler on the screen that holds it: a plain back goes home too. The
// route name and title are kept as given and not read.
class ZoneWidget : public Screen {
  Q_OBJECT

 public:
  ZoneWidget(QString routeName, QString title, QWidget* parent = nullptr);
  // The same list under `shownTitle`, whose taps open `opens` {zone} instead.
  ZoneWidget(QString routeName,
             QString title,
             QString opens,
             const QString& shownTitle,
             QWidget* parent);

  void refresh() override;

  const std::shared_ptr<AnalysisByZoneCon>& controller() const { return controller_; }
  StatusSurveyList* rows() const { return rows_; }

 private:
  void openZone(int index) const;

  QString routeName_;
  QString title_;
  QString opens_;
  std::shared_ptr<AnalysisByZoneCon> controller_;
  StatusSurveyList* rows_ = nullptr;
};
