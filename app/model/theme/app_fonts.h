#pragma once

#include <QFont>

// The fonts bundled with the application (":/fonts"). load() registers them
// once; a missing file leaves the system sans font in place of "Ubuntu" and
// plain characters in place of icons.
namespace AppFonts {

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
