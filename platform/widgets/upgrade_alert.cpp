/*
 * Supplies the texts of the update prompt, picks the version source for the platform at compile
 * time, and builds the wrapper widget. Filling a text goes through the virtual lookup, so a
 * derived class's wording gets the same placeholder handling.
 */
#include "upgrade_alert.h"

#include <QVBoxLayout>

QString UpgraderMessages::text(Text which) const {
  switch (which) {
    case Text::title:
      return QStringLiteral("Update the application?");
    case Text::body:
      return QStringLiteral(
          "{{appName}} {{currentAppStoreVersion}} is available; this is "
          "{{currentInstalledVersion}}.");
    case Text::prompt:
      return QStringLiteral("Update now?");
    case Text::buttonTitleLater:
      return QStringLiteral("Later");
    case Text::buttonTitleUpdate:
      return QStringLiteral("Update");
    case Text::buttonTitleIgnore:
      return QStringLiteral("Ignore");
  }
  // Reached only by a value outside the enumerators; the caller then gets a null string.
  return QString();
}

QString UpgraderMessages::filled(Text which,
                                 const QString& appName,
                                 const QString& installedVersion,
                                 const QString& availableVersion) const {
  QString result = text(which);
  // The replacements run one after another over the whole string, so a placeholder inside an app
  // name would be filled by the later calls.
  result.replace(QStringLiteral("{{appName}}"), appName);
  result.replace(QStringLiteral("{{currentInstalledVersion}}"), installedVersion);
  result.replace(QStringLiteral("{{currentAppStoreVersion}}"), availableVersion);
  return result;
}

VersionSource UpgradeAlert::platformSource() {
#if defined(Q_OS_ANDROID)
  return VersionSource::appcast;
#elif defined(Q_OS_IOS)
  return VersionSource::appStore;
#else
  return VersionSource::none;
#endif
}

UpgradeAlert::UpgradeAlert(Config config, QWidget* content, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), content_(content) {
  setObjectName(QStringLiteral("upgradeAlert"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Null content is allowed and leaves the layout empty; otherwise the layout makes this widget
  // the parent of the content.
  if (content_) {
    layout->addWidget(content_);
  }
}
