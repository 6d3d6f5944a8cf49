#pragma once

#include <QSet>
#include <QString>

// The system's font configuration (fontconfig), as far as the bundled fonts
// go.
//
// The names, without folders, of the font files the process has added to the
// configuration as its own fonts: those the launcher adds from the bundle
// before the window system starts, and those Qt adds for the application. A
// bundled font listed here needs no registering. Any thread, once the fonts are
// added.
QSet<QString> configuredAppFontFiles();
