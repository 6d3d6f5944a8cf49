/*
 * Supplies the English wording of the update prompt and leaves other languages to the base class.
 * The {{...}} placeholders are returned unfilled, so their spelling must stay as it is.
 */
#include "model/home/custom_upgrader_messages.h"

QString CustomUpgraderMessages::text(Text which) const {
  if (languageCode() != QLatin1String("en")) {
    return UpgraderMessages::text(which);
  }
  switch (which) {
    case Text::title:
      return QStringLiteral("Update Available");
    case Text::body:
      return QStringLiteral(
          "A new version of {{appName}} is available! You are currently using version "
          "{{currentInstalledVersion}}. Would you like to update to {{currentAppStoreVersion}}?");
    case Text::prompt:
      return QStringLiteral("We recommend updating to the latest version for the best experience.");
    case Text::buttonTitleLater:
      return QStringLiteral("Remind Me Later");
    case Text::buttonTitleUpdate:
      return QStringLiteral("Update Now");
    // Leaves the switch to reach the base text below, since this button has no wording of its own
    // here.
    case Text::buttonTitleIgnore:
      break;
  }
  return UpgraderMessages::text(which);
}
