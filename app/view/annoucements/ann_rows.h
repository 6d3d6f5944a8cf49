#pragma once

#include <QString>
#include <QWidget>

#include "widgets/font_icon.h"

class PlainLabel;

// The glyphs of the announcement rows.
namespace AnnIcons {
FontGlyph title();
FontGlyph description();
FontGlyph deadline();
FontGlyph directedFor();
FontGlyph audience();
FontGlyph timestamp();
FontGlyph author();
}  // namespace AnnIcons

// One row of an announcement: the icon, and below a grey label the value.
// On one line cut with an ellipsis (a card), or wrapped (the details).
// Follows the theme at restyle(). Owned by its parent.
class AnnRow : public QWidget {
  Q_OBJECT

 public:
  AnnRow(const FontGlyph& icon, const QString& label, bool wrapped, QWidget* parent = nullptr);

  void setValue(const QString& value);
  QString value() const;
  // Re-reads the colours of the mode in effect.
  void restyle();

 private:
  FontGlyph glyph_;
  bool wrapped_;
  PlainLabel* icon_{};
  PlainLabel* label_{};
  PlainLabel* value_{};
};
