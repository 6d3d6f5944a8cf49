/*
 * Builds the invoice file section of the drug store form as a stack of two pages and keeps it in
 * step with the form controller. The constructor makes the widgets once and ends in refresh(),
 * which reads isConverting and invoiceFile and sets the page, the button's look and the file name
 * from them. Presses go straight to the controller and do not call refresh() here, so it has to be
 * called from outside when the controller's state changes.
 */
#include "view/drug_store/invoice_image_block.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/drug_store/durg_store_form_con.h"
#include "model/design/action_buttons.h"
#include "model/design/waiting_indicator.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "view/drug_store/drug_store_form_parts.h"
#include "widgets/plain_text.h"

InvoiceImageBlock::InvoiceImageBlock(std::shared_ptr<DurgStoreFormCon> controller, QWidget* parent)
    : QStackedWidget(parent), controller_(std::move(controller)) {
  setObjectName(QStringLiteral("invoiceImage"));
  DurgStoreFormCon* con = controller_.get();
  waiting_ = new WaitingIndicator(40, Qt::AlignCenter, this);
  waiting_->setObjectName(QStringLiteral("convertingImages"));
  waiting_->setMinimumHeight(70);
  addWidget(waiting_);

  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(20, 10, 20, 10);
  // The handlers capture a plain pointer to the controller; controller_ shares in owning it, which
  // keeps it alive while the block lives.
  pick_ = new CustomActionButton(
      QStringLiteral("Upload Image"), [con] { con->pressImageButton(); }, AppColor::peach,
      content_);
  pick_->setObjectName(QStringLiteral("uploadImage"));
  pick_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  column->addWidget(pick_);

  none_ = new PlainLabel(QStringLiteral("No image selected."), content_);
  none_->setObjectName(QStringLiteral("noImage"));
  none_->setAlignment(Qt::AlignCenter);
  column->addWidget(none_);

  attached_ = new QWidget(content_);
  auto* row = new QHBoxLayout(attached_);
  row->setContentsMargins(0, 0, 0, 0);
  name_ = new PlainLabel(attached_);
  name_->setObjectName(QStringLiteral("invoiceFileName"));
  // With the width ignored, a long name cannot widen the form; the label takes what the two
  // buttons leave, and showName() cuts the text to that.
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(name_, 1);
  auto* remove = new QToolButton(attached_);
  remove->setObjectName(QStringLiteral("removeImage"));
  remove->setCursor(Qt::PointingHandCursor);
  remove->setAutoRaise(true);
  remove->setToolTip(QStringLiteral("Remove the file"));
  remove->setIcon(glyphIcon(AppIcons::solid(0xF1F8, QStringLiteral("\u2716")), AppColor::red, 20));
  connect(remove, &QToolButton::clicked, this, [con] { con->removeImage(); });
  row->addWidget(remove);
  auto* check = new CustomActionButton(
      QStringLiteral("Check File"), [con] { con->checkFile(); }, AppColor::peach, attached_);
  check->setObjectName(QStringLiteral("checkFile"));
  row->addWidget(check);
  column->addWidget(attached_);
  addWidget(content_);
  refresh();
}

void InvoiceImageBlock::refresh() {
  DurgStoreFormCon* con = controller_.get();
  showPage(this, con->isConverting ? waiting_ : content_);
  const bool attached = con->invoiceFile.has_value();
  // The property holds the state the button was last styled for. It is unset on the first call,
  // and an unset one also reads as false, so isValid() is what gets the button styled when no file
  // is attached at the start.
  if (pick_->property("attached").toBool() != attached || !pick_->property("attached").isValid()) {
    pick_->setProperty("attached", attached);
    restylePick(attached);
  }
  none_->setVisible(!attached);
  attached_->setVisible(attached);
  fileName_ = attached ? QFileInfo(*con->invoiceFile).fileName() : QString();
  // The colour is read anew on each call, so a changed theme is taken up by the next refresh.
  const TextStyle style{fontStyle15().font, AppTheme::current().onSurface};
  style.applyTo(none_);
  style.applyTo(name_);
  // Comes after the styling, since the cut is measured in the label's own font.
  showName();
}

void InvoiceImageBlock::restylePick(bool attached) {
  pick_->setText(attached ? QStringLiteral("Click to Change Image")
                          : QStringLiteral("Upload Image"));
  // Hovering darkens the same fill by a factor of 1.06, so one choice of colour settles both
  // states.
  const QColor fill = attached ? AppColor::red : AppColor::peach;
  pick_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                                      " border-radius: 17px; padding: 0 22px; }"
                                      "QPushButton:hover { background: %3; }")
                           .arg(fill.name(),
                                attached ? QStringLiteral("white") : QStringLiteral("black"),
                                fill.darker(106).name()));
}

// Another width leaves room for more or less of the name, so it is cut again.
void InvoiceImageBlock::resizeEvent(QResizeEvent* event) {
  QStackedWidget::resizeEvent(event);
  showName();
}

// Cuts from fileName_, never from the label's text, so a widened block gets the letters back. The
// floor of 40 pixels serves a label that has little or no width yet: at width 0 the name is cut to
// 40. The tooltip gets the whole name.
void InvoiceImageBlock::showName() {
  // One line, cut with an ellipsis.
  name_->setText(
      name_->fontMetrics().elidedText(fileName_, Qt::ElideRight, qMax(40, name_->width())));
  name_->setToolTip(plainToolTip(fileName_));
}
