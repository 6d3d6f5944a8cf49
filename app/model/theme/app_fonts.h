#pragma once

#include <QFont>

// The fonts bundled with the application (":/fonts"). load() registers them
// once, but for those the system's font configuration serves already (the
// bundle's own files, which the launcher adds to it); a missing file leaves the
// system sans font in place of "Ubuntu" and plain characters in place of
// icons. UI thread only.
namespace AppFonts {

// Registers only the fonts the splash's first frame draws with; load() adds
// the others (icons, the display font, the medium weight), which later screens
// need, once that frame is out.
void loadFirst();
void load();
// Whether the "Ubuntu" family came from the bundle.
bool hasUbuntu();
// Whether the display family "Knewave" came from the bundle.
bool hasKnewave();
// The display font of the sign-up headings: Knewave, or the UI font in bold
// when it is missing.
QFont display(int pixelSize);
// The icon font in its regular (outlined) or solid style.
QFont icons(bool solid);
// The icon font's brands style (logos of products and companies).
QFont brandIcons();

}  // namespace AppFonts
