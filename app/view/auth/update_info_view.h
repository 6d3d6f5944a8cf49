#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "state/screen.h"

class ButtonDownload;
class CustomTextFormField;
class FormCard;
class FileChoiceButton;
class QLabel;
class QToolButton;
class TextEditingController;
class UpdateInfoCon;

// The first-login form ("/UpdateInfoView"): the personal information of an
// account that lacks it, with the personal photo. Registers its
// UpdateInfoCon (or uses the registered one); no app bar.
class UpdateInfoView : public Screen {
  Q_OBJECT

 public:
  explicit UpdateInfoView(QWidget* parent = nullptr);
  // The fields go first: they leave the controller's form on destruction,
  // and the controller may be released with this screen.
  ~UpdateInfoView() override;

  void refresh() override;

 private:
  CustomTextFormField* passwordField(TextEditingController* text,
                                     const QString& hint,
                                     QToolButton* eye,
                                     std::function<std::optional<QString>(const QString&)> rule,
                                     QWidget* parent);

  std::shared_ptr<UpdateInfoCon> controller_;
  QPointer<QLabel> logo_;
  QPointer<QLabel> intro_;
  QPointer<FormCard> card_;
  QPointer<QToolButton> eye_;
  QPointer<QToolButton> eyeRepeat_;
  QPointer<CustomTextFormField> password_;
  QPointer<CustomTextFormField> conpassword_;
  QPointer<FileChoiceButton> photo_;
  QPointer<ButtonDownload> update_;
};
