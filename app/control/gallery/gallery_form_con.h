#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <memory>
#include <optional>

#include "state/controller.h"
#include "state/picked_file.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;

// What the gallery's insert and update forms share: the four texts, the
// chosen document and picture (each taken only under the gallery's file
// rules) and the form's check. UI thread only.
class GalleryFormCon : public Controller {
  Q_OBJECT

 public:
  GalleryFormCon();

  // Lets the user pick the picture; a refused one shows its warning and
  // keeps the earlier choice.
  QCoro::Task<> uploadImage();
  // The same for the document.
  QCoro::Task<> uploadFuc();

  // The check of the texts: "This is required" for an empty one.
  static std::optional<QString> required(const QString& text);
  // The check of the category choice: "This Is Required" without one.
  static std::optional<QString> requiredCategory(const QString& text);

  TextEditingController name;
  TextEditingController sci;
  TextEditingController category;
  TextEditingController description;
  std::optional<PickedFile> document;
  std::optional<PickedFile> picture;
  FormKey formKey;
  std::shared_ptr<MyService> service;

 protected:
  // Every field marks its error; the texts decide also without a screen.
  bool validateForm();
  // Shows `title` as a warning while the form is open.
  void warn(const QString& title) const;

 private:
  enum class Pick { picture, document };
  QCoro::Task<> pick(Pick kind);
};
