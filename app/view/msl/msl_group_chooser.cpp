/*
 * Puts a caption, an arrow and a given drop-down in one row, centred between two stretches. The
 * constructor styles the row through restyle(), and the owner has to call that again after a theme
 * change, since nothing here listens for one.
 */
#include "view/msl/msl_group_chooser.h"

#include <QHBoxLayout>
#include <QLabel>

#include "model/design/custom_drop_menu.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"

MslGroupChooser::MslGroupChooser(const QString& caption,
                                 const char* captionName,
                                 FontGlyph arrow,
                                 int arrowSize,
                                 CustomDropMenu* menu,
                                 QWidget* parent)
    : QWidget(parent), glyph_(std::move(arrow)), arrowSize_(arrowSize) {
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(10, 10, 10, 10);
  line->setSpacing(12);
  caption_ = new QLabel(caption, this);
  caption_->setObjectName(QString::fromLatin1(captionName));
  arrow_ = new QLabel(this);
  // The caller makes the menu; taking it as a child means it is destroyed with this row.
  menu->setParent(this);
  line->addStretch();
  line->addWidget(caption_);
  line->addWidget(arrow_);
  line->addWidget(menu);
  line->addStretch();
  restyle();
}

void MslGroupChooser::restyle() {
  fontStyle18bold().applyTo(caption_);
  arrow_->setPixmap(glyphPixmap(glyph_, AppTheme::current().onSurface, arrowSize_));
}
