#pragma once

#include <QList>
#include <QPointer>
#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CustomDropMenu;
class CustomTextFormField;
class DrugStorePart;
class DurgStoreFormCon;
class InvoiceImageBlock;
class InvoiceRowView;
class PharmacyPart;
class QLabel;
class QProgressBar;
class QVBoxLayout;
class TextEditingController;

// "Invoice Upload" ("/DrugStoreFormView"): the invoice type, the pharmacy,
// the drug stores, "Bouns Percentage", the invoice pictures, the row counter
// and the item rows, the upload progress and "Insert". Registers its
// DurgStoreFormCon.
class DrugStoreFormView : public Screen {
  Q_OBJECT

 public:
  explicit DrugStoreFormView(QWidget* parent = nullptr);
  // The fields go first: they leave the controller's forms on destruction,
  // and the controller may be released with this screen.
  ~DrugStoreFormView() override;

  void refresh() override;

  std::shared_ptr<DurgStoreFormCon> controller() const { return controller_; }
  QList<InvoiceRowView*> rowViews() const;
  ButtonDownload* insertButton() const { return insert_; }

 private:
  QWidget* counter();
  QWidget* progress();
  void syncRows();
  void restyle(bool dark);

  std::shared_ptr<DurgStoreFormCon> controller_;
  std::unique_ptr<TextEditingController> countText_;
  QPointer<QWidget> form_;
  CustomDropMenu* type_{};
  PharmacyPart* pharmacy_{};
  DrugStorePart* drugStores_{};
  CustomTextFormField* generalBounce_{};
  InvoiceImageBlock* image_{};
  CustomTextFormField* count_{};
  QVBoxLayout* rowsColumn_{};
  QList<QPointer<InvoiceRowView>> rows_;
  QWidget* progress_{};
  QProgressBar* bar_{};
  QLabel* percent_{};
  QLabel* uploading_{};
  ButtonDownload* insert_{};
  int paintedDark_ = -1;
};
