#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "control/drug_store/invoice_items.h"
#include "control/form_encoder.h"
#include "control/pick_pictures.h"
#include "state/controller.h"
#include "state/picked_file.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

// One item row of the invoice form: its choices, its three fields and its own
// form. Owned by the controller; the row's view only points to it.
struct InvoiceRow {
  QString itemName;
  bool alternativeFlag = false;
  bool alternativeEnabled = true;
  QString alternativeName;
  TextEditingController qty;
  TextEditingController customBounce;
  TextEditingController bounce;
  FormKey form;
};

// The invoice upload form ("/DrugStoreFormView"): the invoice type, the
// pharmacy, the drug stores with their invoice numbers or the one drug store
// with its period, the general bounce percentage, the item rows with their
// bounce capped by stock, the invoice pictures as one PDF, and the upload
// with its answer. Registered by its screen and removed with its route. Its
// coroutines keep it alive until they end; after an await they change its
// own fields, and show dialogs, write the caches or navigate only while it
// is live. UI thread only.
class DurgStoreFormCon : public Controller {
  Q_OBJECT

 public:
  DurgStoreFormCon();
  ~DurgStoreFormCon() override;

  // Reads the uploader's id and name, then loads the product tables.
  void onInit() override;

  // The product tables from get_items.php; another status or no answer
  // leaves them empty, and so does a `data` that is no list of rows, which
  // shows the unexpected-error snackbar while the form is open.
  QCoro::Task<> getProduct();

  // "Invoice", "Drug inventory list" or "Pre-Bounce".
  static QStringList invoiceTypes();
  void updateTypeOfInvoice(const QString& type);

  // The cached pharmacies and drug stores whose name contains `query`.
  QCoro::Task<QList<QVariantMap>> getPharmacyName(QString query);
  QCoro::Task<QList<QVariantMap>> getDrugStoreName(QString query);
  // Reload one cache, with its waiting view meanwhile.
  QCoro::Task<> updatePharmacyFunction();
  QCoro::Task<> updateDrugStoreFunction();

  // The choices of the screen.
  void choosePharmacy(const QVariantMap& pharmacy);
  // Invoice mode: the chosen stores in order; every number typed is cleared.
  void chooseDrugStores(const QList<QVariantMap>& stores);
  // List modes: the one store.
  void chooseListDrugStore(const QVariantMap& store);
  // The period "<start> To <end>"; nothing without both days.
  void setDateRange(const QString& start, const QString& end);
  // After an edit of "Bouns Percentage": every row again, first to last.
  void generalBounceChanged();

  // Rows are added and removed at the end only.
  void increment();
  void decrement();
  void chooseItem(int index, const QString& name);
  void chooseAlternative(int index, const QString& name);
  void setAlternativeFlag(int index, bool on);
  // Recomputes the row's bounce; raises the stock-limit dialog when the
  // stock caps it.
  void updateBounce(int index);
  void showStockExceededDialog(qint64 stock);
  void showStockDialog(const QString& name);
  // The rows' lines of the request field "items".
  void storeInput();

  // The checks of the fields: the message, or nothing when valid.
  std::optional<QString> checkPharmacy() const;
  std::optional<QString> checkDrugStores() const;
  std::optional<QString> checkListDrugStore() const;
  static std::optional<QString> checkInvoiceNumber(const QString& number);
  std::optional<QString> checkGeneralBounce() const;
  std::optional<QString> checkItem(int index) const;
  std::optional<QString> checkAlternative(int index) const;
  std::optional<QString> checkQty(int index) const;

  // The image button: without a pharmacy "Please select the pharmacy",
  // otherwise the pictures are picked and made into the PDF.
  void pressImageButton();
  QCoro::Task<> pickImagesAndConvertToPdf();
  // Forgets the attached PDF, which stays on disk.
  void removeImage();
  // Opens the attached PDF with the desktop's application.
  void checkFile() const;
  static PickedFile convertFileToPlatformFile(const QString& path);

  // The submission: checks, then the upload of the current mode. Fails when
  // there is no network time (the button shows its error).
  QCoro::Task<> uploadBounce(bool addNote = false, bool bypassCheck = false, QString note = {});
  // "Already Supported" with `text`; Retry sends `duplicates` again.
  void showFailureDialog(const QString& text, const QString& duplicates);
  // Starts a resubmission that nobody awaits; "Insert" waits meanwhile.
  void retry(bool bypassCheck, const QString& duplicates);

  int itemCount() const { return static_cast<int>(rows.size()); }
  InvoiceRow& row(int index) { return *rows.at(static_cast<size_t>(index)); }

  QString userID;
  QString userName;
  QString invoiceType;
  bool isList = false;
  FormKey formKey;
  TextEditingController pharmacyNameController;
  TextEditingController pharmacyIdController;
  TextEditingController pharmacyZoneController;
  QVariantMap selectedPharmacy;
  QList<QVariantMap> selectedDrugStores;
  QStringList selectedDrugStoreIds;
  std::vector<std::unique_ptr<TextEditingController>> invoiceNumberControllers;
  TextEditingController drugStoreNameController;
  TextEditingController drugStoreIdController;
  QVariantMap selectedListDrugStore;
  TextEditingController dateRangeController;
  TextEditingController generalBounceController;
  // The item rows: one record a row, so that its choices and fields stay in step.
  std::vector<std::unique_ptr<InvoiceRow>> rows;
  QStringList itemsTexts;
  bool isLoadingDrugStores = false;
  bool isLoadingPharmacies = false;
  ProductTables products;
  // The attached PDF, in the application's own folder for outgoing files.
  std::optional<QString> invoiceFile;
  // True while picked pictures are made into a PDF; "Insert" waits meanwhile.
  bool isConverting = false;
  bool isUploading = false;
  double uploadProgress = 0.0;
  // Grow when the screen must build a part again: the pharmacy choice, the
  // drug-store part (mode or reload) and the invoice-number fields.
  int pharmacyPartVersion = 0;
  int drugStorePartVersion = 0;
  int invoiceNumbersVersion = 0;

 private:
  QCoro::Task<> reloadCache(bool DurgStoreFormCon::*loading,
                            int DurgStoreFormCon::*partVersion,
                            QCoro::Task<> (*filler)(std::function<bool()>));
  QCoro::Task<> runRetry(bool bypassCheck, QString duplicates);
  QCoro::Task<> send(FormFields fields, QString endpoint, QString pdf);
  bool validateRows();
  bool validateMainForm();
  void snackWhileLive(const QString& message) const;

  PicturesPdfRuns conversions_;
  // Grows with each PDF that takes the attachment's place.
  int attachedVersion_ = 0;
};
