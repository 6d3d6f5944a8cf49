/*
 * Fills the screen edge to edge with one ZoneWidget, giving it the names route and the title
 * "Database".
 */
#include "view/report/database_by_zone_view.h"

#include <QVBoxLayout>

#include "view/report/zone_widget.h"

DatabaseByZoneView::DatabaseByZoneView(QWidget* parent) : Screen(parent) {
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  zones_ = new ZoneWidget(QStringLiteral("/DatabaseByNameView"), QStringLiteral("Database"), this);
  layout->addWidget(zones_);
}
