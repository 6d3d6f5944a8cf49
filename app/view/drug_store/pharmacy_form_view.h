#pragma once

#include <QPointer>
#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CustomDropMenu;
class CustomTextFormField;
class PharmacyFormCon;

// "Pharmacy Insert" ("/PharmacyFormView"): name, zone, region, number and
// address, and "Insert". Registers its PharmacyFormCon.
class PharmacyFormView : public Screen {
  Q_OBJECT

 public:
  explicit PharmacyFormView(QWidget* parent = nullptr);
  // The fields go first: they leave the controller's form on destruction,
  // and the controller may be released with this screen.
  ~PharmacyFormView() override;

  void refresh() override;

  std::shared_ptr<PharmacyFormCon> controller() const { return controller_; }
  ButtonDownload* insertButton() const { return insert_; }

 private:
  std::shared_ptr<PharmacyFormCon> controller_;
  QPointer<QWidget> form_;
  CustomDropMenu* zone_{};
  CustomDropMenu* region_{};
  ButtonDownload* insert_{};
};
