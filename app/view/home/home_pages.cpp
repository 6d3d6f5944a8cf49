/*
 * Fills the Home tab with a quick search field, announcements, a "Manage" button and two sections
 * of tiles. User actions call the shared controller, and changes of its search text, announcements
 * or loading flag come back through listeners to refresh. The constructor places an empty page in
 * the scroll area and the upgrade alert, then builds the content, and refreshes last because
 * refresh uses widgets that buildContent creates.
 */
#include "view/home/home_pages.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/home/home_page_con.h"
#include "model/design/action_buttons.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/waiting_indicator.h"
#include "model/home/custom_upgrader_messages.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "view/home/announcement_carousel.h"
#include "view/home/category_tile.h"
#include "view/home/centred_page.h"
#include "view/home/home_glyphs.h"
#include "widgets/flow_layout.h"
#include "widgets/plain_text.h"
#include "widgets/upgrade_alert.h"

namespace {

constexpr int kHomeTabWidth = 900;
constexpr int kTileGap = 8;

QString sectionName(HomeTile::Section section) {
  return section == HomeTile::Section::services ? QStringLiteral("Services")
                                                : QStringLiteral("Dashboard");
}

UpgradeAlert::Config upgradeConfig() {
  UpgradeAlert::Config config;
  config.source = UpgradeAlert::platformSource();
  config.reAlertDays = 1;
  config.cupertinoStyle = true;
  config.barrierDismissible = false;
  config.showIgnore = false;
  config.showLater = true;
  config.showReleaseNotes = true;
  config.buttonTextSize = 13;
  config.buttonTextColor = Appearance::instance().isDark() ? QColor(Qt::white) : QColor(Qt::black);
  // Takes the language part of the default locale's name: "en_US" cut at the underscore gives
  // "en".
  config.messages =
      std::make_shared<CustomUpgraderMessages>(QLocale().name().section(QLatin1Char('_'), 0, 0));
  return config;
}

}  // namespace

HomePages::HomePages(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("HomePages"));
  controller_ = HomePageCon::registered();
  follow(controller_);
  // The page is filled where it is shown: under the application's style sheet every move of a
  // built widget into another parent polishes all of it again (about half of the tab's build).
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("homeContent"));
  QScrollArea* scroll = verticalScroll(page);
  scroll->setObjectName(QStringLiteral("homeScroll"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new UpgradeAlert(upgradeConfig(), scroll, this));
  buildContent(page);
  // Sets the first state, which the listeners otherwise update only later: the send button's icon
  // and visibility, the announcement area and the heading fonts.
  refresh();
}

// The field was given a raw pointer to the controller's text controller. Members are destroyed
// before QObject deletes the children, so without this line the field could outlive the last share
// of the controller.
HomePages::~HomePages() {
  delete search_;
}

AnnouncementCarousel* HomePages::carousel() const {
  return carousel_;
}

void HomePages::buildContent(QWidget* page) {
  HomePageCon* con = controller_.get();
  QVBoxLayout* list = centredColumn(page, {16, 6, 16, 16}, kHomeTabWidth, 0);
  // The widget that owns the column layout. Using it as parent creates the children where they
  // stay, which spares the second polish that a move would cost.
  QWidget* column = list->parentWidget();

  // Created without a parent, as it is handed to the text field as its suffix icon below.
  send_ = new QToolButton;
  send_->setObjectName(QStringLiteral("quickSearchSend"));
  send_->setAutoRaise(true);
  send_->setCursor(Qt::PointingHandCursor);
  // Clicking the button leaves the keyboard focus in the search field.
  send_->setFocusPolicy(Qt::NoFocus);
  send_->setToolTip(QStringLiteral("Search"));
  send_->setIconSize(QSize(20, 20));
  // The flag tells the two ways of searching apart: false from this button, true from the Return
  // key.
  connect(send_, &QToolButton::clicked, con, [con] { con->quickSearch(false); });
  CustomTextFormFieldArgs args;
  args.controller = con->quickSearchController.get();
  args.hintText = QStringLiteral("Quick Search For Dr. or Ph.");
  args.prefixIcon = AppIcons::magnifier();
  args.suffixIcon = send_;
  args.maxLines = 1;
  args.spacing = QMargins(4, 6, 4, 10);
  search_ = new CustomTextFormField(args, column);
  search_->lineEdit()->setObjectName(QStringLiteral("quickSearch"));
  // Return finishes the entry; leaving the field does not search.
  connect(search_->lineEdit(), &QLineEdit::returnPressed, con, [con] { con->quickSearch(true); });
  con->quickSearchText.listen(this, [this](const QString&) { refresh(); });
  list->addWidget(search_);

  announcements_ = new QStackedWidget(column);
  // The fixed height keeps the sections below in place when the area switches between indicator
  // and carousel.
  announcements_->setFixedHeight(142);
  // The order of the two addWidget calls matters: refresh picks the indicator as index 0 and the
  // carousel as index 1.
  announcements_->addWidget(new WaitingIndicator(50, Qt::AlignCenter, announcements_));
  carousel_ = new AnnouncementCarousel(
      [con](const QVariantMap& row) { con->openAnnouncement(row); }, announcements_);
  announcements_->addWidget(carousel_);
  con->announcements.listen(this, [this](const QList<QVariantMap>&) { refresh(); });
  con->announcementsLoading.listen(this, [this](const bool&) { refresh(); });
  list->addWidget(announcements_);

  auto* manage = new ActionButton(
      QStringLiteral("Manage"), [con] { con->openManage(); }, AppColor::peach);
  manage->setObjectName(QStringLiteral("manageAnnouncements"));
  manage->setMinimumWidth(180);
  auto* manageRow = new QHBoxLayout;
  manageRow->setContentsMargins(0, 2, 0, 6);
  manageRow->addStretch();
  manageRow->addWidget(manage);
  manageRow->addStretch();
  list->addLayout(manageRow);

  list->addSpacing(4);
  list->addWidget(tileSection(QStringLiteral("Services"),
                              static_cast<int>(HomeTile::Section::services), column));
  list->addSpacing(30);
  list->addWidget(tileSection(QStringLiteral("Dashboard"),
                              static_cast<int>(HomeTile::Section::dashboard), column));
  list->addStretch(1);
}

// Builds a heading and, under it, a wrapping flow of those controller tiles whose section equals
// `section`, in the controller's order. The section arrives as an int, so the enum value is cast
// for the comparison.
QWidget* HomePages::tileSection(const QString& heading, int section, QWidget* parent) {
  HomePageCon* con = controller_.get();
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* title = new PlainLabel(heading, box);
  title->setObjectName(QStringLiteral("sectionHeading"));
  // Kept so that refresh can set the font; the label gets no style here.
  headings_ << title;
  column->addWidget(title);
  auto* tiles = new QWidget(box);
  tiles->setObjectName(QStringLiteral("tileFlow"));
  auto* flow = new FlowLayout(tiles, kTileGap, kTileGap);
  flow->setContentsMargins(0, 0, 0, 0);
  for (const HomeTile& tile : con->tiles()) {
    if (static_cast<int>(tile.section) != section) {
      continue;
    }
    // The handler copies the tile, because the loop's reference is gone by the time of a tap.
    auto* widget = new homepages::CategoryTile(
        glyphOf(tile.icon), tile.title, [con, tile] { con->openTile(tile); }, tiles);
    widget->card()->setObjectName(
        QStringLiteral("tile:%1:%2").arg(sectionName(tile.section), tile.title));
    // These properties only describe the tile on its widget; a tap works from the copied tile and
    // does not read them.
    widget->setProperty("section", sectionName(tile.section));
    widget->setProperty("route", tile.route);
    widget->setProperty("navigation", tile.navigation == HomeTile::Navigation::push
                                          ? QStringLiteral("push")
                                          : QStringLiteral("replace all"));
    flow->addWidget(widget);
  }
  column->addWidget(tiles);
  return box;
}

// Brings the page in line with the controller and the theme. It runs at each change of the search
// text too, so the costlier carousel update is guarded by a comparison.
void HomePages::refresh() {
  HomePageCon* con = controller_.get();
  const bool dark = Appearance::instance().isDark();
  send_->setVisible(!con->quickSearchText().isEmpty());
  send_->setIcon(glyphIcon(AppIcons::paperPlane(), dark ? AppColor::peach : QColor(Qt::black), 20));
  // The placeholder card is what a failed fetch stored; a fetch with nothing
  // for the user shows no card, and leaves no empty band either.
  const QList<QVariantMap> rows = con->announcements();
  announcements_->setCurrentIndex(con->announcementsLoading() ? 0 : 1);
  // Loading without rows shows the indicator, a finished fetch with two rows shows the carousel,
  // and a finished one without rows hides the whole area.
  announcements_->setVisible(con->announcementsLoading() || !rows.isEmpty());
  // During loading the carousel keeps its old cards behind the indicator; they are compared with
  // the new rows once loading ends.
  if (!con->announcementsLoading()) {
    QList<QVariantMap> shown;
    for (AnnouncementCard* card : carousel_->cards()) {
      shown << card->row();
    }
    // Compares content and order with what the cards hold, so typing in the search field does not
    // set the same rows again.
    if (shown != rows) {
      carousel_->setRows(rows);
    }
  }
  // Fetched at each refresh and not stored, so the headings get whatever the style function
  // returns at that time.
  const TextStyle heading = fontStyle20w500();
  for (const auto& label : headings_) {
    if (label) {
      heading.applyTo(label);
    }
  }
}
