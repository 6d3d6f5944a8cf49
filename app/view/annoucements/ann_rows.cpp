/*
 * Supplies the icons of the announcement rows and the row itself, a label above its value. The
 * constructor chooses the kind of widget for the value, and setValue() and value() find that kind
 * again by a cast, so callers pass and receive the full text either way. Fonts and the icon's
 * colour are set in restyle() alone, which the constructor runs once and the owner must run again
 * when the theme changes.
 */
#include "view/annoucements/ann_rows.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "widgets/elided_label.h"
#include "widgets/plain_text.h"

namespace AnnIcons {

FontGlyph title() {
  return AppIcons::solid(0xF1DC, QStringLiteral("T"));
}
FontGlyph description() {
  return AppIcons::solid(0xF036, QStringLiteral("\u2261"));
}
FontGlyph deadline() {
  return AppIcons::calendar();
}
FontGlyph directedFor() {
  return AppIcons::solid(0xF5EB, QStringLiteral("\u21B1"));
}
FontGlyph audience() {
  return AppIcons::solid(0xF0C0, QStringLiteral("\u263A"));
}
FontGlyph timestamp() {
  return AppIcons::clock();
}
FontGlyph author() {
  return AppIcons::userSolid();
}

}  // namespace AnnIcons

namespace {

constexpr int kAnnRowIconSize = 22;

}  // namespace

AnnRow::AnnRow(const FontGlyph& icon, const QString& label, bool wrapped, QWidget* parent)
    : QWidget(parent), glyph_(icon), wrapped_(wrapped) {
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 3, 0, 3);
  line->setSpacing(12);
  icon_ = new PlainLabel(this);
  // A 22 pixel glyph sits in a fixed box of 26 by 26, so the texts of stacked rows begin at the
  // same x however wide each glyph is.
  icon_->setFixedSize(kAnnRowIconSize + 4, kAnnRowIconSize + 4);
  line->addWidget(icon_, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  label_ = new PlainLabel(label, this);
  label_->setObjectName(QStringLiteral("annLabel"));
  if (wrapped) {
    value_ = new PlainLabel(this);
    value_->setWordWrap(true);
    value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  } else {
    value_ = new ElidedLabel(QString(), this);
  }
  value_->setObjectName(QStringLiteral("annValue"));
  // Arabic values start where the others do.
  value_->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
  // The value widgets of different rows share one object name; this property tells them apart by
  // their label.
  value_->setProperty("annLabel", label);
  texts->addWidget(label_);
  texts->addWidget(value_);
  line->addLayout(texts, 1);
  restyle();
}

void AnnRow::setValue(const QString& value) {
  if (auto* elided = qobject_cast<ElidedLabel*>(value_)) {
    elided->setFullText(value);
  } else {
    value_->setText(value);
  }
}

QString AnnRow::value() const {
  // An elided label may show a cut text, so the whole string is read from fullText().
  if (auto* elided = qobject_cast<ElidedLabel*>(value_)) {
    return elided->fullText();
  }
  return value_->text();
}

void AnnRow::restyle() {
  // darker(140) divides the HSV value by 1.4, which leaves the glyph at about 71 percent of the
  // brightness of peach.
  icon_->setPixmap(glyphPixmap(glyph_, AppColor::peach.darker(140), kAnnRowIconSize));
  fontStyleForLabelGrey().applyTo(label_);
  fontStyle15Bold().applyTo(value_);
}
