/*
 * Builds the form for writing feedback and keeps its look in step with a FeedbackFormCon. The
 * category menu and message field write into the controller, and the buttons start its work:
 * making a PDF from pictures, removing or checking it, and sending the feedback. What depends on
 * the controller's state is redrawn in one place, restyle(), which the constructor, refresh() and
 * theme changes all call.
 */
#include "view/feedback/feedback_form.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "control/feedback/feedback_form_con.h"
#include "model/design/action_buttons.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/screen_column.h"
#include "model/list/applist.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/services.h"
#include "widgets/elided_label.h"
#include "widgets/font_icon.h"

namespace {

// Used both for the label and for scaling the picture, so the image fills the label's height and
// keeps its proportions.
constexpr int kFeedbackPictureHeight = 200;

FontGlyph feedbackClipGlyph() {
  return AppIcons::solid(0xF0C6, QStringLiteral("\U0001F4CE"));
}

FontGlyph feedbackTrashGlyph() {
  return AppIcons::solid(0xF1F8, QStringLiteral("\u2716"));
}

}  // namespace

FeedbackForm::FeedbackForm(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("FeedbackForm"));
  controller_ = Services::instance().put(std::make_shared<FeedbackFormCon>());
  follow(controller_);
  FeedbackFormCon* con = controller_.get();
  QVBoxLayout* outer = screenColumn(this, QStringLiteral("New Feedback"), true);
  QVBoxLayout* column = formCard(this, outer);
  // The widget that carries the layout becomes the parent of the fields created below.
  QWidget* card = column->parentWidget();

  auto* picture = new QLabel(card);
  picture->setObjectName(QStringLiteral("feedbackPicture"));
  picture->setAlignment(Qt::AlignCenter);
  picture->setFixedHeight(kFeedbackPictureHeight);
  picture->setPixmap(QPixmap(QStringLiteral(":/assets/img/Feedback.png"))
                         .scaledToHeight(kFeedbackPictureHeight, Qt::SmoothTransformation));
  column->addWidget(picture);

  CustomDropMenuArgs args;
  args.items = variantsOf(AppList::feedbackCategory());
  // A category the controller already holds is preselected; otherwise the menu starts with no
  // selection at all, not with an empty one.
  if (!con->category.text().isEmpty()) {
    args.selectedItem = con->category.text();
  }
  args.onChanged = [con](const QVariant& item) { con->category.setText(item.toString()); };
  // An invalid item means that nothing is chosen, and categoryCheck() receives it as empty text.
  args.validator = [](const QVariant& item) {
    return FeedbackFormCon::categoryCheck(item.isValid() ? item.toString() : QString());
  };
  args.common.labelText = QStringLiteral("Select Category");
  args.common.form = &con->formKey;
  categoryMenu_ = new CustomDropMenu(std::move(args), card);
  categoryMenu_->setObjectName(QStringLiteral("feedbackCategoryMenu"));
  column->addWidget(categoryMenu_);

  // Equal minimum and maximum line counts hold the field at ten lines. Being multiline, it is
  // named through editor() and not lineEdit().
  auto* message = new CustomTextFormField({.controller = &con->message,
                                           .labelText = QStringLiteral("Enter Feedback"),
                                           .hintText = QStringLiteral("Enter your feedback"),
                                           .keyboardType = KeyboardType::multiline,
                                           .maxLines = 10,
                                           .validator = &FeedbackFormCon::messageCheck,
                                           .form = &con->formKey,
                                           .minLines = 10},
                                          card);
  message->editor()->setObjectName(QStringLiteral("feedbackMessageField"));
  column->addWidget(message);

  auto* attachment = new QVBoxLayout;
  attachment->setContentsMargins(20, 10, 20, 0);
  attach_ = new QPushButton(card);
  attach_->setObjectName(QStringLiteral("feedbackAttach"));
  attach_->setCursor(Qt::PointingHandCursor);
  attach_->setMinimumHeight(44);
  // A click handler cannot await the returned task, so the task is handed to detach(). While the
  // conversion runs, restyle() disables this button by isConverting.
  connect(attach_, &QPushButton::clicked, this,
          [con] { detach(con->pickImagesAndConvertToPdf()); });
  attachment->addWidget(attach_);
  // Groups the file name, the remove mark and "Check File", so that restyle() can show or hide
  // them together.
  prepared_ = new QWidget(card);
  auto* preparedColumn = new QVBoxLayout(prepared_);
  preparedColumn->setContentsMargins(0, 6, 0, 0);
  auto* nameRow = new QHBoxLayout;
  // The member is declared as a QLabel but must hold an ElidedLabel, because restyle() casts it
  // back without a check.
  pdfName_ = new ElidedLabel(QString(), prepared_);
  pdfName_->setObjectName(QStringLiteral("feedbackPdfName"));
  nameRow->addWidget(pdfName_, 1);
  remove_ = new QPushButton(prepared_);
  remove_->setObjectName(QStringLiteral("feedbackRemovePdf"));
  remove_->setFlat(true);
  remove_->setCursor(Qt::PointingHandCursor);
  remove_->setToolTip(QStringLiteral("Remove"));
  connect(remove_, &QPushButton::clicked, this, [con] { con->removeImage(); });
  nameRow->addWidget(remove_);
  preparedColumn->addLayout(nameRow);
  check_ = new CustomActionButton(
      QStringLiteral("Check File"), [con] { con->checkFile(); }, AppColor::peach, prepared_);
  check_->setObjectName(QStringLiteral("feedbackCheckFile"));
  preparedColumn->addWidget(check_, 0, Qt::AlignLeft);
  attachment->addWidget(prepared_);
  column->addLayout(attachment);
  column->addSpacing(20);

  // The callback returns the task of the insert to the button instead of detaching it as the
  // attachment button does.
  submit_ = new ButtonDownload(
      QStringLiteral("Submit"), [con] { return con->insertFeedback(); }, AppColor::peach, false,
      card);
  submit_->button()->setObjectName(QStringLiteral("feedbackSubmit"));
  submit_->button()->setMinimumWidth(320);
  column->addWidget(submit_);

  // Comes after all widgets are made, since it touches the attachment controls and the submit
  // button without null checks.
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
}

void FeedbackForm::refresh() {
  restyle();
}

// Derives everything from the controller's present state, so it can run at any time and any number
// of times. With a prepared PDF at "/tmp/a.pdf" the attachment button turns red with white ink and
// offers a change, and the row below shows "a.pdf".
void FeedbackForm::restyle() {
  const FeedbackFormCon* con = controller_.get();
  const bool hasPdf = con->preparedPdf.has_value();
  // An edited record gets the "change" wording even without a new PDF, while the colours below
  // follow hasPdf alone and stay peach and black.
  attach_->setText(hasPdf || con->isEdit ? QStringLiteral("Click to Change Attachment")
                                         : QStringLiteral("Add Attachment"));
  attach_->setEnabled(!con->isConverting);
  // No save while a PDF is being made: what it would send is not whole yet.
  submit_->setText(con->isConverting ? QStringLiteral("Please wait...") : QStringLiteral("Submit"));
  submit_->setDisabled(con->isConverting);
  const QColor fill = hasPdf ? AppColor::red : AppColor::peach;
  const QColor ink = hasPdf ? QColor(Qt::white) : QColor(Qt::black);
  attach_->setIcon(glyphIcon(feedbackClipGlyph(), ink, 18));
  // The markers are filled by number, not by position: %1 is the fill, %2 the ink, %3 the font
  // rules and %4 the hover colour. darker(106) divides the brightness by 1.06, so a value of 212
  // becomes 200.
  attach_->setStyleSheet(
      QStringLiteral("QPushButton { %3 background: %1; color: %2; border: none;"
                     " border-radius: 12px; padding: 6px 16px; }"
                     "QPushButton:hover { background: %4; }")
          .arg(fill.name(), ink.name(), fontStyle14Button().css(), fill.darker(106).name()));
  prepared_->setVisible(hasPdf);
  // The optional is dereferenced only when it holds a path; without one the name is cleared.
  static_cast<ElidedLabel*>(pdfName_)->setFullText(hasPdf ? QFileInfo(*con->preparedPdf).fileName()
                                                          : QString());
  fontStyle15().applyTo(pdfName_);
  remove_->setIcon(glyphIcon(feedbackTrashGlyph(), AppColor::red, 20));
}
