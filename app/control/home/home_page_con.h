#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "model/home/home_tiles.h"
#include "state/controller.h"
#include "vesko/box.h"
#include "vesko/value.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;
class NotificationController;

// The controller of the home shell ("/home") and of its Home and Settings
// tabs: the announcements of the carousel (box "annous"), the profile
// refresh, the contact form, the late-entry choices and sign-out. Registered
// by the first screen of the shell that is built and removed with the home
// route; its coroutines keep it alive until they end. UI thread only.
class HomePageCon : public Controller {
  Q_OBJECT

 public:
  struct ColorChoice {
    QString name;
    quint32 color = 0;  // ARGB
  };
  struct TabItem {
    TileIcon icon;
    QString label;
  };

  static constexpr int kReportTab = 2;

  // Registers the inbox controller (or takes the one registered already).
  HomePageCon();
  ~HomePageCon() override;

  // The registered controller, or a new one registered now.
  static std::shared_ptr<HomePageCon> registered();

  // Starts initialize() without waiting for it.
  void onInit() override;
  // Reads the refresh flag, loads the announcements (fetching them when the
  // flag is set) and then, when it is set, fetches the inbox a moment later.
  QCoro::Task<> initialize();

  // Fills the announcements, fetching them first when `refresh` is true. A
  // failed fetch stores the placeholder row and leaves isFirstLaunchApp as it
  // was, so the next home visit asks again.
  QCoro::Task<> getAnnous(bool refresh);
  // Pull-to-refresh: re-reads the profile and rewrites the user's keys and
  // topics, then rebuilds the home route. A failed request rewrites nothing.
  QCoro::Task<> updateSharedPreference();

  // Whether the user has the representatives' role: any rule but "1" and "2".
  bool mslVisible() const;
  // The Home tab's tiles for the stored rule, position and company.
  QList<HomeTile> tiles() const;

  // A tap on the bottom bar. "Report" replaces every route with the report
  // form, which takes this controller away with the home route.
  void tapTab(int index);
  // The bell: every route replaced by the inbox.
  void openNotifications();
  // Opens the doctor search for the quick-search text and clears the field;
  // `fromKeyboard` marks a search finished from the keyboard.
  void quickSearch(bool fromKeyboard);
  // Opens the tapped announcement; the placeholder opens nothing.
  void openAnnouncement(const QVariantMap& row);
  void openManage();
  void openTile(const HomeTile& tile);

  // The late-entry rule as stored, with its defaults.
  QString lateEntryDay() const;
  QString lateEntryHour() const;
  QString lateEntryColor() const;
  // Each choice is stored at once.
  void chooseDay(const QString& dayText);
  void chooseHour(const QString& hourLabel);
  void chooseColor(const QString& colorName);

  // The Contact Us form: validates, sends, and on success closes the dialog
  // (through closeContactDialog) and says so.
  QCoro::Task<> sendContact();
  // "Yes" of the sign-out prompt.
  QCoro::Task<> signOut();

  // The text the share sheet gets.
  static QString shareText();
  // The product's one-line description, of the product card and the share
  // text alike.
  static QString productDescription();

  static QVariantMap placeholderAnnouncement();
  static bool isPlaceholder(const QVariantMap& row);

  std::shared_ptr<MyService> service;
  std::shared_ptr<NotificationController> notificationController;
  Rx<int> selectedTab{0};
  std::unique_ptr<TextEditingController> quickSearchController;
  Rx<QString> quickSearchText;
  std::unique_ptr<TextEditingController> contactMessageController;
  std::unique_ptr<TextEditingController> contactTypeController;
  FormKey contactFormKey;
  QStringList hourLabels;
  QList<QPair<QString, int>> dayChoices;
  QList<ColorChoice> colorChoices;
  QList<TabItem> tabItems;
  Rx<QList<QVariantMap>> announcements;
  Rx<bool> announcementsLoading{true};
  std::shared_ptr<vesko::BoxImpl<vesko::Value>> annousBox;
  bool refresh = true;
  // Set by the Contact Us dialog: closes it (later calls do nothing).
  std::function<void()> closeContactDialog;

 private:
  bool validateContact();
  void storeAnnouncements(const QList<QVariantMap>& rows);
  // The carousel given `rows`, the waiting over.
  void showAnnouncements(QList<QVariantMap> rows);
};
