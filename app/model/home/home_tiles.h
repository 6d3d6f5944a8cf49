#pragma once

#include <QList>
#include <QString>

// The company whose users also get the drug-store subsystem.
inline constexpr char kTalvor[] = "talvor";

// A glyph of the icon font by style and code point; the screens turn it into
// a FontGlyph.
struct TileIcon {
  enum class Style { regular, solid, brands };
  Style style = Style::solid;
  char32_t code = 0;

  friend bool operator==(const TileIcon&, const TileIcon&) = default;
};

// One feature tile of the Home tab.
struct HomeTile {
  enum class Section { services, dashboard };
  enum class Navigation { push, replaceAll };

  Section section = Section::services;
  QString title;
  TileIcon icon;
  QString route;
  Navigation navigation = Navigation::push;
};

// The role a rule text stands for: "1" and "2" are the higher roles; every
// other text (absent, "null", "", "3", ...) is the representatives' role "0",
// so an unknown role never opens user administration.
QString effectiveRule(const QString& rule);

// The tiles a user with this rule, position and company sees, in the order
// shown (Services first, then Dashboard). Hidden tiles are not in the list.
QList<HomeTile> homeTiles(const QString& rule, const QString& position, const QString& company);
