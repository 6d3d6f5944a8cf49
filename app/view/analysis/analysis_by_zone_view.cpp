/*
 * Fills the screen with one ZoneWidget, given the next route and the title twice each; as a child
 * of the screen it is destroyed with it.
 */
#include "view/analysis/analysis_by_zone_view.h"

#include <QVBoxLayout>

#include "view/report/zone_widget.h"

AnalysisByZoneView::AnalysisByZoneView(QWidget* parent) : Screen(parent) {
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  zones_ =
      new ZoneWidget(QStringLiteral("/AnalysisByName"), QStringLiteral("Analysis By Zone"),
                     QStringLiteral("/AnalysisByName"), QStringLiteral("Analysis By Zone"), this);
  layout->addWidget(zones_);
}
