#pragma once

#include <QPointer>
#include <memory>

#include "state/screen.h"

class ButtonDownload;
class EditProfileCon;
class FormCard;
class FileChoiceButton;

// The profile edit ("/profiledit"): name, dates, address, phone and an
// optional new photo, from the arguments of the profile's Edit action.
// Registers its EditProfileCon; the app bar's arrow and home button replace
// every route with "/home".
class EditProfileView : public Screen {
  Q_OBJECT

 public:
  explicit EditProfileView(QWidget* parent = nullptr);
  // The fields go first: they leave the controller's form on destruction.
  ~EditProfileView() override;

  void refresh() override;

 private:
  std::shared_ptr<EditProfileCon> controller_;
  QPointer<FormCard> card_;
  QPointer<FileChoiceButton> photo_;
  QPointer<ButtonDownload> update_;
};
