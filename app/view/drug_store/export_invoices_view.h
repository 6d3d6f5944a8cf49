#pragma once

#include <QPointer>
#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CustomDropMenuMulti;
class CustomTextFormField;
class ExportCon;
class QCheckBox;
class QLabel;

// "Export Invoices" ("/ExportInvoicesView"): the picture, "Date" over the
// range picker, the optional zones, regions and items, "Show Summarized
// Items", "Export" and the progress line. Registers its ExportCon.
class ExportInvoicesView : public Screen {
  Q_OBJECT

 public:
  explicit ExportInvoicesView(QWidget* parent = nullptr);
  // The fields go first; the controller may be released with this screen.
  ~ExportInvoicesView() override;

  void refresh() override;

  std::shared_ptr<ExportCon> controller() const { return controller_; }
  ButtonDownload* exportButton() const { return export_; }
  // The progress line as it reads now ("" when it shows nothing).
  QString progressText() const;

 private:
  void pickRange();
  QWidget* regionEmptyView() const;
  QWidget* itemEmptyView() const;
  void showProgress(double progress);

  std::shared_ptr<ExportCon> controller_;
  QPointer<QWidget> content_;
  QLabel* picture_{};
  CustomTextFormField* date_{};
  CustomDropMenuMulti* zones_{};
  CustomDropMenuMulti* regions_{};
  CustomDropMenuMulti* items_{};
  QCheckBox* summary_{};
  QLabel* summaryLine_{};
  ButtonDownload* export_{};
  QLabel* progress_{};
};
