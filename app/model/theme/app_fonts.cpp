#include "app_fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace {

bool loaded = false;
bool ubuntu = false;

}  // namespace

namespace AppFonts {

void load() {
  if (loaded) {
    return;
  }
  loaded = true;
  const QDir fonts(QStringLiteral(":/fonts"));
  for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
    const int id = QFontDatabase::addApplicationFont(fonts.filePath(name));
    if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Ubuntu"))) {
      ubuntu = true;
    }
  }
  // The bundled "Ubuntu" has no Arabic glyphs; Arabic text takes them from Noto.
  QFont::insertSubstitutions(QStringLiteral("Ubuntu"),
                             {QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Sans"),
                              QStringLiteral("DejaVu Sans")});
}

bool hasUbuntu() {
  return ubuntu;
}

QFont icons(bool solid) {
  QFont font(QStringLiteral("Font Awesome 6 Free"));
  font.setWeight(solid ? QFont::Black : QFont::Normal);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

QFont brandIcons() {
  QFont font(QStringLiteral("Font Awesome 6 Brands"));
  font.setWeight(QFont::Normal);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

}  // namespace AppFonts
