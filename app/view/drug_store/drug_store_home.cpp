/*
 * Builds the start screen of the invoice features: one tile per entry of a fixed table, laid in a
 * wrapping flow inside a scroll area. The tiles are created once and kept; refresh() reads the
 * `rule` preference again and shows or hides them through tileShown, so a changed rule takes
 * effect at the next refresh without rebuilding. shownTiles() reads the result back from the same
 * widgets, in table order.
 */
#include "view/drug_store/drug_store_home.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "control/my_service.h"
#include "model/design/my_app_bar.h"
#include "model/theme/app_icons.h"
#include "view/msl/msl_design.h"
#include "widgets/flow_layout.h"

namespace {

struct TileDef {
  const char* title;
  const char* route;
  char32_t glyph;
  const char* fallback;
};

const TileDef kTiles[] = {
    {"Upload Invoice", "/DrugStoreFormView", 0xF574, "\u21E7"},
    {"Check Invoice", "/CheckInvoiceView", 0xE5A0, "\u2714"},
    {"Invoices", "/InvoicesView", 0xF570, "\u2630"},
    {"Export", "/ExportInvoicesView", 0xF56E, "\u21E8"},
    {"Pharmacy", "/PharmacyFormView", 0xE3B2, "\u271A"},
};

// Decides by route, not by title, so a route changed in kTiles has to be changed here as well.
// With rule "0" both Export and Pharmacy are hidden, with "1" only Export of the two shows, with
// "2" both do.
bool tileShown(const QString& route, const QString& rule) {
  if (route == QLatin1String("/ExportInvoicesView")) {
    return rule != QLatin1String("0");
  }
  if (route == QLatin1String("/PharmacyFormView")) {
    return rule == QLatin1String("2");
  }
  return true;
}

}  // namespace

DrugStoreHome::DrugStoreHome(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("DrugStoreHome"));
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(
      new MyAppBar(QStringLiteral("Drug Store"), false, std::nullopt, nullptr, 70, this));
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("drugStoreTiles"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  auto* holder = new QWidget;
  auto* flow = new FlowLayout(holder, 10, 10);
  flow->setContentsMargins(10, 20, 10, 20);
  for (const TileDef& def : kTiles) {
    auto* tile =
        new MSLDesign(AppIcons::solid(def.glyph, QString::fromUtf8(def.fallback)),
                      QString::fromLatin1(def.title), QString::fromLatin1(def.route), holder);
    flow->addWidget(tile);
    tiles_ << tile;
  }
  scroll->setWidget(holder);
  layout->addWidget(scroll, 1);
  refresh();
}

void DrugStoreHome::refresh() {
  const QString rule = myService().prefs().textOf(QStringLiteral("rule"));
  for (const QPointer<MSLDesign>& tile : tiles_) {
    if (tile) {
      tile->setVisible(tileShown(tile->route(), rule));
    }
  }
}

QStringList DrugStoreHome::shownTiles() const {
  QStringList titles;
  for (const QPointer<MSLDesign>& tile : tiles_) {
    // isHidden() reads the tile's own flag, so the answer holds even while the screen is not on
    // display; isVisible() would be false then.
    if (tile && !tile->isHidden()) {
      titles << tile->title();
    }
  }
  return titles;
}
