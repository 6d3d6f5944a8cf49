#include "app_fonts.h"

#include <QDir>
#include <QFontDatabase>

#include "services/font_configuration.h"

namespace {

bool firstLoaded = false;
bool restLoaded = false;
bool ubuntu = false;
bool knewave = false;

// The files the splash's first frame draws with: the UI font's regular weight (the widgets'
// metrics) and its bold one (the caption).
bool drawsFirstFrame(const QString& file) {
  return file.startsWith(QLatin1String("Ubuntu_400")) ||
         file.startsWith(QLatin1String("Ubuntu_700"));
}

// Registers the bundled fonts of the first frame, or the others. In the bundle the launcher has
// handed the font files to the system's font configuration before the window system started
// (read there while it starts): those are not registered again, which would make Qt read the
// whole configuration once more at the first text.
void registerFonts(bool first) {
  const QSet<QString> configured = configuredAppFontFiles();
  const QDir fonts(QStringLiteral(":/fonts"));
  const QStringList files =
      fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.woff")}, QDir::Files);
  for (const QString& name : files) {
    if (drawsFirstFrame(name) != first) {
      continue;
    }
    if (configured.contains(name)) {
      // Served as it is: its family is known by its file.
      ubuntu = ubuntu || name.startsWith(QLatin1String("Ubuntu"));
      knewave = knewave || name.startsWith(QLatin1String("knewave"), Qt::CaseInsensitive);
      continue;
    }
    const int id = QFontDatabase::addApplicationFont(fonts.filePath(name));
    const QStringList families =
        id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    ubuntu = ubuntu || families.contains(QStringLiteral("Ubuntu"));
    knewave = knewave || families.contains(QStringLiteral("Knewave"));
  }
}

}  // namespace

namespace AppFonts {

void loadFirst() {
  if (firstLoaded) {
    return;
  }
  firstLoaded = true;
  registerFonts(true);
  // The bundled "Ubuntu" has no Arabic glyphs; Arabic text takes them from Noto.
  QFont::insertSubstitutions(QStringLiteral("Ubuntu"),
                             {QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Sans"),
                              QStringLiteral("DejaVu Sans")});
}

void load() {
  loadFirst();
  if (restLoaded) {
    return;
  }
  restLoaded = true;
  registerFonts(false);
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
