#pragma once

#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

#include "model/design/file_choice_button.h"
#include "state/screen.h"

class ButtonDownload;
class CustomDropMenu;
class GalleryFormCon;
class QLabel;

// The form of the gallery's insert and update screens, in a card: the trade
// name, the scientific name, the category, the description, the document and
// picture buttons with their rules under them, and the save button. The
// screens differ only in their texts and their save.
class GalleryFormView : public Screen {
  Q_OBJECT

 public:
  struct Texts {
    QString title;
    QString categoryLabel;
    QString categoryHint;
    QString chooseFile;   // the document button while none is chosen
    QString chooseImage;  // the picture button while none is chosen
    QString save;
  };

  void refresh() override;

  FileChoiceButton* documentButton() const { return document_; }
  FileChoiceButton* pictureButton() const { return picture_; }
  CustomDropMenu* categoryMenu() const { return categoryMenu_; }
  ButtonDownload* saveButton() const { return save_; }

 protected:
  GalleryFormView(std::shared_ptr<GalleryFormCon> controller,
                  Texts texts,
                  std::function<QCoro::Task<>()> save,
                  QWidget* parent);

 private:
  std::shared_ptr<GalleryFormCon> controller_;
  Texts texts_;
  CustomDropMenu* categoryMenu_ = nullptr;
  FileChoiceButton* document_ = nullptr;
  FileChoiceButton* picture_ = nullptr;
  ButtonDownload* save_ = nullptr;
};
