/*
 * Assembles the home shell: an app bar, a stack of tab pages inside a refresh wrapper, and the
 * bottom bar. Taps go to the shared controller; when its selected tab or unread count changes, a
 * listener calls refresh, which brings bell, badge, page and bar in line with it. refresh compares
 * with what is already shown, so frequent calls stay cheap. pageFor builds a page when it is first
 * needed and keeps it in the stack.
 */
#include "view/home/home_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmapCache>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/home/home_page_con.h"
#include "control/notification/notification_con.h"
#include "model/function/alert_exit.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/home/home_bottom_bar.h"
#include "view/home/home_glyphs.h"
#include "view/home/home_pages.h"
#include "view/home/more_page.h"
#include "widgets/plain_text.h"
#include "widgets/refresh_wrapper.h"

namespace {

constexpr int kAppBarHeight = 80;
constexpr int kLogoHeight = 50;
constexpr int kBellSize = 28;

// The bar behind the logo and the bell: black in dark mode, white otherwise.
class HomeAppBar : public QWidget {
 public:
  explicit HomeAppBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("homeAppBar"));
    setAutoFillBackground(true);
    setFixedHeight(kAppBarHeight);
  }
};

// The logo of a theme, decoded and scaled once: a smooth scale of the picture took a third of
// a tab switch.
QPixmap logoPicture(bool dark) {
  const QString file =
      dark ? QStringLiteral(":/assets/img/l3.png") : QStringLiteral(":/assets/img/l2.png");
  const QString key = QStringLiteral("home logo ") + file;
  QPixmap logo;
  // The file name is part of the key, so each theme has its own entry. QPixmapCache may evict a
  // picture, which is then decoded and scaled again.
  if (!QPixmapCache::find(key, &logo)) {
    logo = QPixmap(file).scaledToHeight(kLogoHeight, Qt::SmoothTransformation);
    QPixmapCache::insert(key, logo);
  }
  return logo;
}

}  // namespace

HomePage::HomePage(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("HomePage"));
  controller_ = HomePageCon::registered();
  // Remembers the service scope that is current during construction; pageFor enters it again when
  // it builds a page later.
  scope_ = Services::instance().currentScope();
  follow(controller_);
  setBackHandler([] { return alertExit(); });
  HomePageCon* con = controller_.get();

  appBar_ = new HomeAppBar(this);
  auto* barRow = new QHBoxLayout(appBar_);
  barRow->setContentsMargins(20, 0, 16, 0);
  logo_ = new QLabel(appBar_);
  logo_->setObjectName(QStringLiteral("homeLogo"));
  bell_ = new QToolButton(appBar_);
  bell_->setObjectName(QStringLiteral("notificationBell"));
  bell_->setToolTip(QStringLiteral("Notifications"));
  bell_->setCursor(Qt::PointingHandCursor);
  bell_->setAutoRaise(true);
  bell_->setFixedSize(48, 48);
  bell_->setIconSize(QSize(kBellSize, kBellSize));
  connect(bell_, &QToolButton::clicked, con, &HomePageCon::openNotifications);
  badge_ = new PlainLabel(bell_);
  badge_->setObjectName(QStringLiteral("notificationBadge"));
  badge_->setAlignment(Qt::AlignCenter);
  // The badge is a child lying over the bell, so mouse events are sent past it to the button.
  badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
  badge_->setStyleSheet(
      QStringLiteral("QLabel { background: %1; color: white; border-radius: 9px;"
                     " font-family: \"Ubuntu\"; font-size: 11px; font-weight: 700;"
                     " padding: 0 5px; }")
          .arg(AppColor::red.name()));
  badge_->hide();
  barRow->addWidget(logo_, 0, Qt::AlignVCenter);
  barRow->addStretch();
  barRow->addWidget(bell_, 0, Qt::AlignVCenter);
  con->notificationController->unreadCount.listen(this, [this](const int&) { refresh(); });

  stack_ = new QStackedWidget(this);
  stack_->setObjectName(QStringLiteral("homeBody"));
  // One empty slot a tab, filled by pageFor. It must be sized before refresh runs, because refresh
  // reaches these slots by index.
  pages_.resize(con->tabItems.size());
  refresh_ = new RefreshWrapper(stack_, this);
  // Captures the shared pointer and not the raw `con`, so the controller lives as long as the
  // action does.
  refresh_->setAction([con = controller_] { return con->updateSharedPreference(); });

  QList<HomeBottomBar::Item> items;
  for (const HomePageCon::TabItem& item : con->tabItems) {
    items.append({glyphOf(item.icon), item.label});
  }
  // The tap only informs the controller. Bar and page follow when selectedTab changes, so a tab
  // can do something without becoming selected.
  bar_ = new HomeBottomBar(
      items, [con](int index) { con->tapTab(index); }, this);
  con->selectedTab.listen(this, [this](const int&) { refresh(); });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(appBar_);
  column->addWidget(refresh_, 1);
  column->addWidget(bar_);
  // Has to come last, since refresh uses the app bar, the stack and the bottom bar made above.
  refresh();
}

void HomePage::showEvent(QShowEvent* event) {
  Screen::showEvent(event);
  // F5 refreshes from the start, without a click into the page first.
  QTimer::singleShot(0, this, [self = QPointer<HomePage>(this)] {
    if (!self) {
      return;
    }
    QWidget* focus = self->window()->focusWidget();
    // Deferring to the event loop lets anything that takes focus during showing go first; focus
    // moves only if it is not on a child of this page.
    if (!focus || !self->isAncestorOf(focus)) {
      self->refresh_->setFocus(Qt::OtherFocusReason);
    }
  });
}

// Builds the screen of a route without navigating to it, so that it can sit in a tab. If the
// navigator, the route or its build function is missing, a blank widget is returned instead of
// null.
QWidget* HomePage::routeScreen(const char* route) {
  Navigator* navigator = Navigator::root();
  const RouteDef* def = navigator ? navigator->resolve(QString::fromLatin1(route)) : nullptr;
  if (def && def->build) {
    return def->build();
  }
  return new QWidget;
}

// Returns the page of a tab, building it on the first call and reusing it afterwards. An index
// outside pages_ counts as 0: with five tabs, 7 gives Home while 3 gives the search screen.
QWidget* HomePage::pageFor(int tab) {
  // "Report" has no page of its own; should it be selected, Home shows.
  const int index = tab == HomePageCon::kReportTab || tab < 0 || tab >= pages_.size() ? 0 : tab;
  // The slots are QPointers, so a page deleted elsewhere reads as null and is built again.
  if (!pages_[index]) {
    // Built later than the route, the page's controllers still belong to it.
    ServiceScope scope(scope_);
    QWidget* page = nullptr;
    switch (index) {
      case 1:
        page = routeScreen("/profile");
        break;
      case 3:
        page = routeScreen("/AdvanceSearchView");
        break;
      // Made in the stack, not moved into it: a move polishes the built page again.
      case 4:
        page = new MorePage(stack_);
        break;
      default:
        page = new HomePages(stack_);
        break;
    }
    // Having the stack as parent does not make a widget one of its pages; this call does, and it
    // also makes the stack the parent of the routed screens.
    stack_->addWidget(page);
    pages_[index] = page;
  }
  return pages_[index];
}

QStackedWidget* HomePage::body() const {
  return stack_;
}

HomeBottomBar* HomePage::bottomBar() const {
  return bar_;
}

RefreshWrapper* HomePage::refreshWrapper() const {
  return refresh_;
}

QWidget* HomePage::currentPage() const {
  return stack_->currentWidget();
}

void HomePage::refresh() {
  HomePageCon* con = controller_.get();
  const bool dark = Appearance::instance().isDark();
  // shownDark_ starts empty, and an empty optional differs from both true and false, so the first
  // refresh sets palette, logo and wrapper colours.
  if (shownDark_ != dark) {
    shownDark_ = dark;
    QPalette palette = appBar_->palette();
    palette.setColor(QPalette::Window, dark ? QColor(Qt::black) : QColor(Qt::white));
    appBar_->setPalette(palette);
    logo_->setPixmap(logoPicture(dark));
    refresh_->setLook({dark ? AppColor::darkCanvas : QColor(Qt::white),
                       dark ? AppColor::peach : QColor(Qt::black)});
  }

  const int unread = con->notificationController->unreadCount();
  // The icon depends on the theme and on whether anything is unread, not on the number: going from
  // 0 to 1 replaces it, from 3 to 4 does not.
  if (shownBell_ != std::pair(dark, unread >= 1)) {
    shownBell_ = std::pair(dark, unread >= 1);
    const QColor ink = dark ? AppColor::peach : QColor(Qt::black);
    bell_->setIcon(glyphIcon(AppIcons::bell(unread >= 1), ink, kBellSize));
  }
  const QString count = unread > 99 ? QStringLiteral("99+") : QString::number(unread);
  // isVisibleTo gives the badge's own state relative to the bell. isVisible would be false while
  // the whole page is hidden, and the badge would be laid out again at each refresh.
  if (badge_->isVisibleTo(bell_) != (unread > 0) || badge_->text() != count) {
    badge_->setVisible(unread > 0);
    badge_->setText(count);
    // The order matters: the size follows the new text, the width is then raised to at least 18,
    // and the final width fixes the position. A badge 18 wide in the 48-wide bell starts at x = 48
    // - 18 - 2 = 28.
    badge_->adjustSize();
    badge_->resize(qMax(18, badge_->width()), 18);
    badge_->move(bell_->width() - badge_->width() - 2, 4);
  }

  QWidget* page = pageFor(con->selectedTab());
  if (stack_->currentWidget() != page) {
    stack_->setCurrentWidget(page);
  }
  bar_->setSelected(con->selectedTab());
}
