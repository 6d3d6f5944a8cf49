/*
 * Builds the whole dashboard once, in the constructor: a fixed table of icon, title and route
 * becomes one MSLDesign tile per entry, placed by a wrapping FlowLayout inside a scroll area. The
 * tiles open their routes themselves, so the screen only keeps pointers to them in tiles_, in
 * table order.
 */
#include "view/msl/msl_dashboard.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "model/theme/app_icons.h"
#include "view/msl/msl_design.h"
#include "view/msl/msl_form_parts.h"
#include "widgets/flow_layout.h"

namespace {

constexpr int kTileSpacing = 20;

}  // namespace

MSLDashboard::MSLDashboard(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("MSLDashboard"));
  QVBoxLayout* layout = mslScreenColumn(this, QStringLiteral("MSL Dashboard"), false);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("mslTiles"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  auto* page = new QWidget;
  auto* centred = new QVBoxLayout(page);
  centred->setContentsMargins(20, 20, 20, 20);
  auto* holder = new QWidget(page);
  auto* flow = new FlowLayout(holder, kTileSpacing, kTileSpacing);
  flow->setContentsMargins(0, 0, 0, 0);
  const struct {
    FontGlyph icon;
    const char* title;
    const char* route;
  } entries[] = {
      {AppIcons::solid(0xF15C, QStringLiteral("\u2637")), "Field report", "/FieldByNameView"},
      {AppIcons::solid(0xF51C, QStringLiteral("\u2605")), "Training", "/TrainingDataView"},
      {AppIcons::solid(0xF274, QStringLiteral("\u2713")), "Activity", "/ActivityDetailsView"},
      {AppIcons::solid(0xF46C, QStringLiteral("\u2611")), "Assessment", "/AssessmentDetailsView"},
  };
  // Titles and routes are read as Latin-1, so text added to the table must stay within that range.
  for (const auto& entry : entries) {
    auto* tile = new MSLDesign(entry.icon, QString::fromLatin1(entry.title),
                               QString::fromLatin1(entry.route), holder);
    flow->addWidget(tile);
    tiles_ << tile;
  }
  // Equal stretches above and below centre the tiles while the page is taller than they are;
  // otherwise they shrink to nothing and the area scrolls.
  centred->addStretch(1);
  centred->addWidget(holder);
  centred->addStretch(1);
  scroll->setWidget(page);
  layout->addWidget(scroll, 1);
}
