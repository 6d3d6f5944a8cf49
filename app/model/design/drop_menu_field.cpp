/*
 * Builds the closed field of a drop-down as a row of optional prefix, text and caret, and manages
 * the panel that holds its list. A left click or Space leads to open(), which takes the panel's
 * contents and wiring from the subclass; after a choice chosenChanged() redraws the field and may
 * validate it. The shown text and the icons are set in restyle(), which runs on theme changes,
 * resizes and choices. panel_ and form_ are QPointers, so each reads as null once its object is
 * destroyed.
 */
#include "drop_menu_field.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "model/function/text_direction.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "model/theme/input_decoration.h"
#include "state/appearance.h"
#include "widgets/kept_palette.h"
#include "widgets/plain_text.h"

// Does not call restyle(), because displayText() is still pure virtual while this base part is
// being built. The first resize of the decoration or the label fills in the text and icons.
DropMenuField::DropMenuField(Common common, QWidget* parent)
    : QWidget(parent), common_(std::move(common)) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(common_.spacing);
  decoration_ = new DecoratedField(this);
  decoration_->setLabel(common_.labelText);
  decoration_->installEventFilter(this);
  outer->addWidget(decoration_);
  // The glyph wins when both prefixes are given; the button is then neither added nor reparented
  // here, so it stays the caller's to own.
  if (common_.prefixIcon) {
    prefix_ = new QLabel(decoration_);
    prefix_->setFixedSize(18, 18);
    decoration_->row()->addWidget(prefix_, 0, Qt::AlignVCenter);
  } else if (common_.prefixIconButton) {
    common_.prefixIconButton->setParent(decoration_);
    decoration_->row()->addWidget(common_.prefixIconButton, 0, Qt::AlignVCenter);
  }
  text_ = new PlainLabel(decoration_);
  text_->setObjectName(QStringLiteral("dropMenuText"));
  text_->setMinimumHeight(26);
  // With its width ignored, a long choice is cut to the room available instead of widening the
  // whole field.
  text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  text_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The shown text is cut to the label's width, known once it is laid out.
  text_->installEventFilter(this);
  decoration_->row()->addWidget(text_, 1);
  caret_ = new QLabel(decoration_);
  caret_->setFixedSize(18, 18);
  caret_->setAttribute(Qt::WA_TransparentForMouseEvents);
  decoration_->row()->addWidget(caret_, 0, Qt::AlignVCenter);
  form_ = common_.form;
  if (form_) {
    form_->add(this);
  }
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

// The panel is closed while the child widgets still exist, so a `closed` signal sent now still
// finds decoration_.
DropMenuField::~DropMenuField() {
  if (form_) {
    form_->remove(this);
  }
  closeMenu();
}

void DropMenuField::restyle() {
  decoration_->setLook(inputDecorationLook());
  const QString shown = displayText();
  const TextStyle style = shown.isEmpty() ? fontStyle15Grey() : fontStyle16TextField();
  // The style goes on before the text is cut, since the cut is measured with the label's own font
  // metrics.
  style.applyTo(text_);
  const QString text = shown.isEmpty() ? common_.hintText : shown;
  // The floor of 40 pixels keeps a label that has no real width yet from cutting the text to
  // nothing: at width 0 it is cut for 40.
  text_->setText(text_->fontMetrics().elidedText(text, Qt::ElideRight, qMax(40, text_->width())));
  text_->setToolTip(plainToolTip(shown));
  // Right-to-left text turns a leading alignment into a right one, so an Arabic choice under
  // AlignLeading gets AlignRight. A centred field stays centred for either direction, and a
  // textAlign without a horizontal part falls back to leading.
  const bool rtl = getTextDirection(text) == Qt::RightToLeft;
  text_->setAlignment(Qt::AlignVCenter | (common_.textAlign & Qt::AlignHorizontal_Mask
                                              ? (rtl && (common_.textAlign & Qt::AlignLeading)
                                                     ? Qt::AlignRight
                                                     : common_.textAlign & Qt::AlignHorizontal_Mask)
                                              : Qt::AlignLeading));
  if (prefix_) {
    prefix_->setPixmap(glyphPixmap(*common_.prefixIcon, AppColor::peach, 18));
  }
  caret_->setPixmap(glyphPixmap(
      AppIcons::caretDown(),
      Appearance::instance().isDark() ? AppColor::peach : QColor(0x61, 0x61, 0x61), 18));
}

QString DropMenuField::shownText() const {
  return displayText();
}

// Replaces a panel that still exists with a new one, so the list is built from a fresh
// panelConfig(). The subclass connects its signals before the panel is shown.
void DropMenuField::open() {
  if (panel_) {
    panel_->close();
  }
  panel_ = new DropDownPanel(panelConfig(), decoration_->window());
  connectPanel(panel_);
  connect(panel_, &DropDownPanel::closed, this, [this] { decoration_->setFocused(false); });
  decoration_->setFocused(true);
  panel_->openUnder(decoration_);
}

void DropMenuField::closeMenu() {
  if (panel_) {
    panel_->close();
  }
}

// The interaction is recorded before the mode is tested, so the first choice already validates
// under onUserInteraction, just as it does under always.
void DropMenuField::chosenChanged() {
  interacted_ = true;
  restyle();
  const AutovalidateMode autovalidate = mode();
  if (autovalidate == AutovalidateMode::always ||
      (autovalidate == AutovalidateMode::onUserInteraction && interacted_)) {
    validate();
  }
}

// No error reaches the decoration as an empty string, so nullopt and an empty message look the
// same.
void DropMenuField::setError(const std::optional<QString>& error) {
  decoration_->setError(error.value_or(QString()));
  decoration_->setLook(inputDecorationLook());
}

// The field's own mode comes first, then the form's; without either, or once the form is gone,
// validation is disabled.
AutovalidateMode DropMenuField::mode() const {
  if (common_.autovalidateMode) {
    return *common_.autovalidateMode;
  }
  return form_ ? form_->autovalidateMode() : AutovalidateMode::disabled;
}

DropDownPanel::Look DropMenuField::panelLook(bool blackInDark) const {
  const bool dark = Appearance::instance().isDark();
  DropDownPanel::Look look;
  look.background =
      dark ? (blackInDark ? QColor(Qt::black) : AppColor::darkCanvas) : QColor(Qt::white);
  const TextStyle text = fontStyle16TextField();
  look.font = text.font;
  look.text = text.color;
  look.selection = AppColor::peach;
  look.checkFill = AppColor::peach;
  look.radius = 20;
  look.maxHeight = 350;
  return look;
}

// The box is returned without a parent, so the caller must give it one or delete it. A null
// controller is allowed and leaves the edit unconnected to outside text.
QWidget* DropMenuField::searchBox(TextEditingController* controller,
                                  const QString& label,
                                  const QString& hint) const {
  auto* box = new DecoratedField;
  box->setObjectName(QStringLiteral("dropMenuSearch"));
  DecorationLook look = inputDecorationLook();
  look.fill = Qt::transparent;
  box->setLook(look);
  box->setLabel(label);
  auto* icon = new QLabel(box);
  icon->setPixmap(glyphPixmap(AppIcons::magnifier(), AppColor::peach, 16));
  icon->setFixedSize(16, 16);
  box->row()->addWidget(icon, 0, Qt::AlignVCenter);
  auto* edit = new QLineEdit(box);
  edit->setFrame(false);
  edit->setMinimumHeight(30);  // room for the taller Arabic fallback lines
  edit->setPlaceholderText(hint);
  const TextStyle style = fontStyle16TextField();
  edit->setFont(style.font);
  setKeptColors(edit, {{QPalette::Text, style.color},
                       {QPalette::Base, Qt::transparent},
                       {QPalette::PlaceholderText, AppColor::grey}});
  edit->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  edit->installEventFilter(box);
  box->row()->addWidget(edit, 1);
  QObject::connect(edit, &QLineEdit::textEdited, box, [box] { box->setFocused(true); });
  if (controller) {
    edit->setText(controller->text());
    QObject::connect(edit, &QLineEdit::textEdited, controller, &TextEditingController::setText);
    // textEdited fires only for the user's edits, so setText() here does not echo back to the
    // controller. The comparison matters while typing: "ab" goes to the controller, comes back
    // equal and is skipped, where setting it again would throw the cursor to the end.
    QObject::connect(controller, &TextEditingController::textChanged, edit,
                     [edit](const QString& text) {
                       if (edit->text() != text) {
                         edit->setText(text);
                       }
                     });
  }
  box->setFocused(true);
  return box;
}

// A click toggles: while panel_ is set it closes the list instead of opening another.
void DropMenuField::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isEnabled()) {
    if (panel_) {
      panel_->close();
    } else {
      open();
    }
  }
}

// Holding the key opens the list once, as repeats are passed on. Unlike a click, Space on an open
// list reopens it.
void DropMenuField::keyPressEvent(QKeyEvent* event) {
  // Space only: Down and Return never open the list (the keyboard map).
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    open();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Cuts the text again for the new width. The event itself is passed on, so the watched widgets
// still handle their resize.
bool DropMenuField::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == decoration_ || watched == text_) && event->type() == QEvent::Resize) {
    restyle();
  }
  return QWidget::eventFilter(watched, event);
}
