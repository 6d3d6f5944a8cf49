/*
 * Shows the zones of a shared AnalysisByZoneCon as tappable rows. refresh() turns the controller's
 * rows into titles at the same positions, and a tap comes back as a position that openZone() looks
 * up in the controller again. The constructor builds the app bar and the list first and calls
 * refresh() last, since that needs rows_.
 */
#include "view/report/zone_widget.h"

#include <QVBoxLayout>

#include "control/report/analysisbyzonecon.h"
#include "model/design/my_app_bar.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/report/survey_list.h"

ZoneWidget::ZoneWidget(QString routeName, QString title, QWidget* parent)
    : ZoneWidget(std::move(routeName),
                 std::move(title),
                 QStringLiteral("/DatabaseByNameView"),
                 QStringLiteral("Database"),
                 parent) {}

ZoneWidget::ZoneWidget(QString routeName,
                       QString title,
                       QString opens,
                       const QString& shownTitle,
                       QWidget* parent)
    : Screen(parent),
      routeName_(std::move(routeName)),
      title_(std::move(title)),
      opens_(std::move(opens)) {
  controller_ = Services::instance().put(std::make_shared<AnalysisByZoneCon>());
  follow(controller_);
  setBackHandler(&Navigator::backToHome);
  // The navigator asks the page it shows, which may be a screen around this one.
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    if (auto* screen = qobject_cast<Screen*>(up)) {
      screen->setBackHandler(&Navigator::backToHome);
    }
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new MyAppBar(shownTitle, false, std::nullopt, nullptr, 70, this));
  rows_ = new StatusSurveyList(this);
  layout->addWidget(rows_, 1);
  refresh();
}

void ZoneWidget::refresh() {
  QStringList zones;
  for (const DailyReportModel& row : controller_->zones) {
    // A row without a zone still adds an empty title, which keeps list positions equal to
    // controller positions: for zones A, none, B a tap on the third row gives index 2 and opens B.
    zones << row.reportZone.value_or(QString());
  }
  rows_->setRows(controller_->statusRequest, zones, [this](int index) { openZone(index); });
}

void ZoneWidget::openZone(int index) const {
  // The index comes from the list on show, while the controller's zones may have changed since, so
  // it is checked against the current size.
  if (index < 0 || index >= controller_->zones.size()) {
    return;
  }
  if (Navigator* navigator = Navigator::root()) {
    detach(navigator->open(
        opens_, QVariantMap{{QStringLiteral("zone"),
                             controller_->zones[index].reportZone.value_or(QString())}}));
  }
}
