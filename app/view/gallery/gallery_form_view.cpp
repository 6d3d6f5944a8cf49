/*
 * Builds a form whose fields write into the controller's text objects and whose file buttons start
 * the controller's uploads. The text fields and the category menu register with the controller's
 * form key, each with a validator. Chosen files travel the other way: the controller stores them
 * and refresh() shows their names on the buttons. The save action comes from the derived class, so
 * the form itself does not know whether it inserts or updates.
 */
#include "view/gallery/gallery_form_view.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "control/gallery/gallery_form_con.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/file_choice_button.h"
#include "model/design/list_rows.h"
#include "model/design/screen_column.h"
#include "model/list/applist.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "widgets/plain_text.h"

namespace {

// One of the form's two file buttons: `onPressed` picks the file.
FileChoiceButton* galleryChoiceButton(const char* name,
                                      const QString& idleText,
                                      const QString& chosenPrefix,
                                      std::function<void()> onPressed,
                                      QWidget* parent) {
  auto* button = new FileChoiceButton(idleText, chosenPrefix, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The button is also the context object, so the connection ends with it. The wrapping lambda
  // drops the checked flag that clicked carries, which onPressed does not take.
  QObject::connect(button, &QPushButton::clicked, button, [onPressed] { onPressed(); });
  return button;
}

QWidget* galleryRuleText(const QString& text, QWidget* parent) {
  auto* label = new PlainLabel(text, parent);
  label->setWordWrap(true);
  label->setContentsMargins(20, 4, 20, 10);
  TextStyle style = fontStyle15();
  style.color = AppColor::red;
  style.applyTo(label);
  return label;
}

}  // namespace

// The parameters are moved into the members first, so the body must read controller_ and texts_;
// `controller` is null by then. `save` is still whole and is moved later, into the save button.
GalleryFormView::GalleryFormView(std::shared_ptr<GalleryFormCon> controller,
                                 Texts texts,
                                 std::function<QCoro::Task<>()> save,
                                 QWidget* parent)
    : Screen(parent), controller_(std::move(controller)), texts_(std::move(texts)) {
  follow(controller_);
  // Plain pointers for the fields and lambdas below: they own nothing and rely on controller_ to
  // keep the object alive.
  GalleryFormCon* con = controller_.get();
  FormKey* key = &con->formKey;
  QVBoxLayout* outer = screenColumn(this, texts_.title, true);
  QVBoxLayout* column = formCard(this, outer);
  QWidget* card = column->parentWidget();

  // Adds a label and a required one-line field to the card. It captures by reference and is only
  // called inside this constructor; what must last is the text object, which lives in the
  // controller.
  const auto textField = [&](const char* label, TextEditingController* text, const char* hint,
                             const char* name) {
    column->addWidget(new CustomTextLabel(QString::fromLatin1(label), card));
    auto* field = new CustomTextFormField({.controller = text,
                                           .hintText = QString::fromLatin1(hint),
                                           .maxLines = 1,
                                           .validator = &GalleryFormCon::required,
                                           .form = key},
                                          card);
    field->lineEdit()->setObjectName(QString::fromLatin1(name));
    column->addWidget(field);
  };
  textField("Trade name", &con->name, "Enter a generic name.", "galleryName");
  textField("Scientific name", &con->sci, "Enter a scientific name.", "gallerySci");

  column->addWidget(new CustomTextLabel(texts_.categoryLabel, card));
  CustomDropMenuArgs args;
  args.items = variantsOf(AppList::categoryList());
  // With text already in the controller, the menu opens on that category. An empty text leaves
  // selectedItem unset instead of selecting an empty entry.
  if (!con->category.text().isEmpty()) {
    args.selectedItem = con->category.text();
  }
  // The menu has no text object of its own here, so each choice is copied into the controller by
  // hand.
  args.onChanged = [con](const QVariant& item) { con->category.setText(item.toString()); };
  // No choice arrives as an invalid QVariant and is turned into an empty string, so
  // requiredCategory has a single form of "nothing chosen" to judge.
  args.validator = [](const QVariant& item) {
    return GalleryFormCon::requiredCategory(item.isValid() ? item.toString() : QString());
  };
  args.showSearchBox = true;
  args.common.hintText = texts_.categoryHint;
  args.common.form = key;
  // `args` is moved from here, so every option has to be set above this line.
  categoryMenu_ = new CustomDropMenu(std::move(args), card);
  categoryMenu_->setObjectName(QStringLiteral("galleryCategory"));
  column->addWidget(categoryMenu_);

  textField("Description", &con->description, "Write about drug.", "galleryDescription");

  // A layout of its own with no spacing keeps each rule close under its button, whatever spacing
  // the card's column uses.
  auto* files = new QVBoxLayout;
  files->setContentsMargins(0, 0, 0, 0);
  files->setSpacing(0);
  // The click handler is an ordinary function and cannot await the upload task, so it hands it to
  // detach(). The picture button does the same.
  document_ = galleryChoiceButton(
      "galleryDocument", texts_.chooseFile, QStringLiteral("File name: "),
      [con] { detach(con->uploadFuc()); }, card);
  files->addWidget(document_);
  files->addWidget(
      galleryRuleText(QStringLiteral("The File should be ( .pdf or .ppt ) extension"), card));
  picture_ = galleryChoiceButton(
      "galleryPicture", texts_.chooseImage, QStringLiteral("Image name: "),
      [con] { detach(con->uploadImage()); }, card);
  files->addWidget(picture_);
  files->addWidget(
      galleryRuleText(QStringLiteral("The Image should be ( .jpg or .png ) extension"), card));
  column->addLayout(files);

  save_ = new ButtonDownload(texts_.save, std::move(save), AppColor::peach, false, card);
  save_->button()->setObjectName(QStringLiteral("saveGalleryItem"));
  save_->button()->setMinimumWidth(320);
  column->addWidget(save_);
  // Comes last because refresh() dereferences both file buttons; it also shows files the
  // controller already holds.
  refresh();
}

// Passing nullopt returns a button to its idle text; a name is shown after its prefix, so "a.pdf"
// gives "File name: a.pdf".
void GalleryFormView::refresh() {
  const GalleryFormCon* con = controller_.get();
  document_->showChosen(con->document ? std::optional<QString>(con->document->name) : std::nullopt);
  picture_->showChosen(con->picture ? std::optional<QString>(con->picture->name) : std::nullopt);
}
