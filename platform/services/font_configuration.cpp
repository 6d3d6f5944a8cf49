/*
 * Collects the file names of fontconfig's application font set, as a set, so a file listed for
 * several faces appears once.
 */
#include "font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <QFileInfo>

QSet<QString> configuredAppFontFiles() {
  QSet<QString> files;
  FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetApplication);
  // The set may be null when no application font was added; the result is then empty.
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file) {
      files.insert(QFileInfo(QString::fromUtf8(reinterpret_cast<const char*>(file))).fileName());
    }
  }
  return files;
}
