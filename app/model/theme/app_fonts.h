#pragma once

#include <QFont>

// The fonts bundled with the application (":/fonts"). load() registers them
// once; a missing file leaves the system sans font in place of "Ubuntu" and
// plain characters in place of icons.
namespace AppFonts {

void load();
// Whether the "Ubuntu" family came from the bundle.
bool hasUbuntu();
// The icon font in its regular (outlined) or solid style.
QFont icons(bool solid);
// The icon font's brands style (logos of products and companies).
QFont brandIcons();

}  // namespace AppFonts
