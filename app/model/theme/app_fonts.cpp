#include "app_fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace {

bool loaded = false;
bool ubuntu = false;
bool knewave = false;

}  // namespace

namespace AppFonts {

void load() {
  if (loaded) {
    return;
  }
  loaded = true;
  const QDir fonts(QStringLiteral(":/fonts"));
  const QStringList files =
      fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.woff")}, QDir::Files);
  for (const QString& name : files) {
    const int id = QFontDatabase::addApplicationFont(fonts.filePath(name));
    const QStringList families =
        id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    ubuntu = ubuntu || families.contains(QStringLiteral("Ubuntu"));
    knewave = knewave || families.contains(QStringLiteral("Knewave"));
  }
  // The bundled "Ubuntu" has no Arabic glyphs; Arabic text takes them from Noto.
  QFont::insertSubstitutions(QStringLiteral("Ubuntu"),
                             {QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Sans"),
                              QStringLiteral("DejaVu Sans")});
}

bool hasUbuntu() {
  return ubuntu;
}

bool hasKnewave() {
  return knewave;
}

QFont display(int pixelSize) {
  QFont font(knewave ? QStringLiteral("Knewave") : QStringLiteral("Ubuntu"));
  font.setPixelSize(pixelSize);
  font.setWeight(knewave ? QFont::Normal : QFont::Bold);
  return font;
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
