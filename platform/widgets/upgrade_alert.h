#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>

// The texts of the app-update prompt. The body may hold {{appName}},
// {{currentInstalledVersion}} and {{currentAppStoreVersion}}. These are the
// prompt's own texts; an application derives to set its own.
class UpgraderMessages {
 public:
  enum class Text { title, body, prompt, buttonTitleLater, buttonTitleUpdate, buttonTitleIgnore };

  explicit UpgraderMessages(QString languageCode = QStringLiteral("en"))
      : languageCode_(std::move(languageCode)) {}
  virtual ~UpgraderMessages() = default;

  const QString& languageCode() const { return languageCode_; }
  virtual QString text(Text which) const;
  // The text with its placeholders filled; an absent version is left empty.
  QString filled(Text which,
                 const QString& appName,
                 const QString& installedVersion,
                 const QString& availableVersion) const;

 private:
  QString languageCode_;
};

// Where the update prompt learns of a newer version.
enum class VersionSource {
  none,      // no source: nothing is checked and nothing is ever shown
  appcast,   // an appcast document on the backend (Android)
  appStore,  // the platform's app store (iOS)
};

// The app-update prompt wrapped around a screen's content. Where the
// platform has a version source it would check it and offer the update; the
// desktop has none, so the wrapper only shows its content: it makes no
// request and never prompts. Owns the content through Qt parenting.
class UpgradeAlert : public QWidget {
  Q_OBJECT

 public:
  struct Config {
    VersionSource source = VersionSource::none;
    int reAlertDays = 1;  // after a prompt, none again for this long
    bool cupertinoStyle = true;
    bool barrierDismissible = false;
    bool showIgnore = false;
    bool showLater = true;
    bool showReleaseNotes = true;
    int buttonTextSize = 13;
    QColor buttonTextColor = Qt::black;
    std::shared_ptr<UpgraderMessages> messages;
  };

  // The source this platform offers: none on the desktop.
  static VersionSource platformSource();

  UpgradeAlert(Config config, QWidget* content, QWidget* parent = nullptr);

  const Config& config() const { return config_; }
  QWidget* content() const { return content_; }
  // Whether a check for a newer version runs at all.
  bool checks() const { return config_.source != VersionSource::none; }

 private:
  Config config_;
  QWidget* content_;
};
