/*
 * Builds the settings page once, in the constructor: a product card and a column of action rows
 * inside a vertical scroll area. Each row carries its own callback, which goes to the theme
 * service, the navigator, the share service or a dialog that is given the shared controller. After
 * construction the page changes just the icon of the mode row, through refresh().
 */
#include "view/home/more_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "control/home/home_page_con.h"
#include "model/design/list_rows.h"
#include "model/function/snack_exception.h"
#include "model/theme/app_icons.h"
#include "model/theme/theme_services.h"
#include "services/share.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/home/centred_page.h"
#include "view/home/custom_list_tile2.h"
#include "view/home/home_dialogs.h"

namespace {

constexpr int kMorePageWidth = 760;

// The product card: four label/value rows on one raised card.
QWidget* productCard(QWidget* parent) {
  auto* card = new TappableCard({}, 12, parent);
  card->setObjectName(QStringLiteral("productCard"));
  auto* rows = new QVBoxLayout(card->card());
  rows->setContentsMargins(4, 8, 4, 8);
  rows->setSpacing(0);
  // The tiles get no parent here: addWidget() hands them to the widget that carries the layout,
  // card->card(), which then owns them.
  rows->addWidget(new CustomListTile(QStringLiteral("Name"), QStringLiteral("Kestalon")));
  rows->addWidget(
      new CustomListTile(QStringLiteral("Description"), HomePageCon::productDescription()));
  rows->addWidget(
      new CustomListTile(QStringLiteral("Made by"), QStringLiteral("The Kestalon team")));
  rows->addWidget(new CustomListTile(QStringLiteral("Version"), QStringLiteral("1.4.0")));
  return card;
}

// Reports just the clipboard outcome, where the user would otherwise see nothing happen; other
// outcomes show no message from here.
void share() {
  if (Share::shareText(HomePageCon::shareText()) == Share::Outcome::clipboard) {
    showTopSnackbar(QStringLiteral("Share the Kestalon"),
                    QStringLiteral("No mail program opened: the text is on the clipboard."));
  }
}

}  // namespace

MorePage::MorePage(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("MorePage"));
  controller_ = HomePageCon::registered();
  follow(controller_);
  // The row callbacks capture this shared pointer by value, so they keep the controller alive
  // themselves and do not need `this`.
  std::shared_ptr<HomePageCon> con = controller_;

  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("settingsContent"));
  QVBoxLayout* list = centredColumn(page, {16, 12, 16, 24}, kMorePageWidth, 4);
  QWidget* column = list->parentWidget();
  list->addWidget(productCard(column));
  list->addSpacing(8);

  // The moon is a starting value; refresh() at the end of the constructor picks the icon for the
  // current theme, so mode_ must exist by then.
  mode_ = new CustomListTile2(
      QStringLiteral("Change Mode"), QString(),
      [] {
        // The service is looked up at the tap, not when the page is built; with no ThemeController
        // registered the tap does nothing.
        if (auto theme = Services::instance().find<ThemeController>()) {
          theme->toggleTheme();
        }
      },
      AppIcons::moon(), column);
  list->addWidget(mode_);
  list->addWidget(new CustomListTile2(
      QStringLiteral("Change Database Time"),
      QStringLiteral(
          "Change the the colors of time after.\nDefault is 12:00 AM\nDefault is Next Day"),
      [con] { showLateEntryDialog(con); }, AppIcons::clock(), column));
  list->addWidget(new CustomListTile2(QStringLiteral("Share the Kestalon"), QString(), &share,
                                      AppIcons::shareNodes(), column));
  list->addWidget(new CustomListTile2(
      QStringLiteral("Contact Us"), QString(), [con] { showContactUsDialog(con); },
      AppIcons::phoneVolume(), column));
  list->addWidget(new CustomListTile2(
      QStringLiteral("About"), QString(),
      [] {
        // Without a root navigator the tap is ignored. The opening is detached because nothing
        // here waits for it.
        if (Navigator* navigator = Navigator::root()) {
          detach(navigator->open(QStringLiteral("/AboutNew")));
        }
      },
      AppIcons::circleInfo(), column));
  list->addWidget(new CustomListTile2(
      QStringLiteral("Log Out"), QString(), [con] { askSignOut(con); },
      AppIcons::rightFromBracket(), column));
  // The stretch takes the spare height, so the rows stay together at the top of a tall window.
  list->addStretch(1);

  QScrollArea* scroll = verticalScroll(page, this);
  scroll->setObjectName(QStringLiteral("settingsScroll"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  refresh();
}

// The icon stands for the mode a tap would switch to: a sun while the app is dark, a moon while it
// is light.
void MorePage::refresh() {
  mode_->setLeading(Appearance::instance().isDark() ? AppIcons::sun() : AppIcons::moon());
}
