// The invoice pictures as one PDF and the submission of the invoice form.
#include <QFile>
#include <QJsonObject>

#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/crud_upload.h"
#include "control/drug_store/durg_store_form_con.h"
#include "control/drug_store/invoice_upload_fields.h"
#include "control/pick_pictures.h"
#include "model/design/dialogs.h"
#include "model/function/images_pdf.h"
#include "model/function/snack_exception.h"
#include "model/function/time_now.h"
#include "services/outgoing_files.h"
#include "state/async.h"
#include "state/file_picker.h"
#include "state/session.h"
#include "view/drug_store/already_supported_dialog.h"

namespace {

const QString kInvoiceDatabase = QStringLiteral("drug_store");
const QString kUploadedPrefix =
    QStringLiteral("The following invoices have already been uploaded: ");
const QString kSupportedPrefix =
    QStringLiteral("The following invoices have already been supported: ");
const QString kUploadFailed = QStringLiteral("Upload failed: ");

}  // namespace

void DurgStoreFormCon::snackWhileLive(const QString& message) const {
  if (isLive()) {
    snackException(message);
  }
}

void DurgStoreFormCon::pressImageButton() {
  if (pharmacyNameController.text().isEmpty()) {
    snackException(QStringLiteral("Please select the pharmacy"));
    return;
  }
  detach(pickImagesAndConvertToPdf());
}

QCoro::Task<> DurgStoreFormCon::pickImagesAndConvertToPdf() {
  auto self = this->self<DurgStoreFormCon>();
  // Named before the await (g++ 12 and the temporaries of an awaited call).
  const QString title = QStringLiteral("Select the invoice pictures");
  const std::shared_ptr<Controller> owner = self;
  const std::optional<QList<PickedFile>> picked = co_await pickPictures(title, owner);
  if (!picked) {
    co_return;
  }
  const int ticket = conversions_.begin();
  isConverting = true;
  update();
  const QString name = invoicePdfName(pharmacyNameController.text(), pharmacyZoneController.text(),
                                      pharmacyIdController.text());
  // Written beside the attached file, which stays whole and attached until
  // the new one is: "Insert" and "Check File" never meet half a document.
  QString failure;
  std::unique_ptr<QFile> draft = createOutgoingDraft(&failure);
  QList<PickedFile> pictures = *picked;
  PicturesPdfRun run =
      co_await conversions_.finish(ticket, std::move(pictures), std::move(draft));
  isConverting = conversions_.busy();
  if (!run.newest) {
    update();
    co_return;
  }
  if (!Session::isCurrent(sessionId())) {
    // The account has gone: its PDF takes no place in the outgoing folder.
    if (!run.path.isEmpty()) {
      QFile::remove(run.path);
    }
    update();
    co_return;
  }
  ImagesPdfOutcome& outcome = run.outcome;
  QString path;
  if (outcome.ok) {
    path = commitOutgoingDraft(run.path, name, &failure);
    outcome.ok = !path.isEmpty();
  }
  if (!outcome.ok) {
    update();
    snackWhileLive(failure.isEmpty()
                       ? imagesPdfFailure(outcome)
                       : QStringLiteral("The file %1 cannot be made: %2").arg(name, failure));
    co_return;
  }
  invoiceFile = path;
  ++attachedVersion_;
  update();
}

void DurgStoreFormCon::removeImage() {
  if (!invoiceFile) {
    return;
  }
  invoiceFile.reset();
  update();
}

void DurgStoreFormCon::checkFile() const {
  openPicturesPdf(invoiceFile);
}

PickedFile DurgStoreFormCon::convertFileToPlatformFile(const QString& path) {
  return FilePicker::describe(path, false);
}

QCoro::Task<> DurgStoreFormCon::uploadBounce(bool addNote, bool bypassCheck, QString note) {
  auto self = this->self<DurgStoreFormCon>();
  // Without network time the attempt stops here, and the button shows it.
  const QString timestamp = co_await timeNow();
  if (!isLive()) {
    co_return;  // the form has gone while the time was asked for: nothing is sent
  }
  if (!validateRows()) {
    snackWhileLive(QStringLiteral("Please fill all required fields"));
    co_return;
  }
  InvoiceUpload upload;
  upload.drugStoresText = invoiceDrugStoresText(selectedDrugStores, [this] {
    QStringList numbers;
    for (const auto& number : invoiceNumberControllers) {
      numbers << number->text();
    }
    return numbers;
  }());
  storeInput();
  if (!validateMainForm()) {
    snackWhileLive(QStringLiteral("Please Fill the Requirements"));
    co_return;
  }
  if (rows.empty()) {
    snackWhileLive(QStringLiteral("Please Select the Items"));
    co_return;
  }
  // "Insert" waits out a conversion (a Retry, or a pick made while the time
  // was asked for): what goes is the PDF it leaves, whole.
  const std::shared_ptr<Controller> owner = self;
  co_await untilConverted(owner, [this] { return isConverting; });
  if (!isLive()) {
    co_return;
  }
  if (!invoiceFile) {
    snackWhileLive(QStringLiteral("Please Upload an invoice image"));
    co_return;
  }
  upload.isList = isList;
  upload.timestamp = timestamp;
  upload.pharmacyId = pharmacyIdController.text();
  upload.pharmacyName = pharmacyNameController.text();
  upload.drugStoreIds = selectedDrugStoreIds;
  upload.drugStoreName = drugStoreNameController.text();
  upload.drugStoreId = drugStoreIdController.text();
  upload.dateRange = dateRangeController.text();
  upload.generalBounce = generalBounceController.text();
  upload.itemsTexts = itemsTexts;
  upload.userName = userName;
  upload.userId = userID;
  upload.addNote = addNote;
  upload.bypassCheck = bypassCheck;
  upload.note = note;
  co_await send(invoiceUploadFields(upload), invoiceEndpoint(isList), *invoiceFile);
}

QCoro::Task<> DurgStoreFormCon::send(FormFields fields, QString endpoint, QString pdf) {
  auto self = this->self<DurgStoreFormCon>();
  const int version = attachedVersion_;
  std::optional<QJsonValue> answer;
  QString failure;
  const std::weak_ptr<DurgStoreFormCon> weak = self;
  const ProgressCallback progress = [weak](qint64 sent, qint64 total) {
    if (auto controller = weak.lock(); controller && total > 0) {
      controller->uploadProgress = static_cast<double>(sent) / static_cast<double>(total);
      controller->update();
    }
  };
  try {
    const PickedFile file = convertFileToPlatformFile(pdf);
    answer =
        co_await CRUDUpload().uploadFileOnly(endpoint, fields, file, kInvoiceDatabase, progress);
    if (!answer) {
      // The client has shown why.
      failure = QStringLiteral("No answer was received");
    }
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
    failure = errorText(std::current_exception());
  }
  // A body that stopped half-way leaves no progress bar behind.
  uploadProgress = 0.0;
  update();
  if (!failure.isEmpty()) {
    snackWhileLive(kUploadFailed + failure);
    co_return;
  }
  if (!answer->isObject()) {
    if (isLive()) {
      CrudUpdate::showFailure(StatusRequest::unknownError);
    }
    co_return;
  }
  if (isSuccess(*answer)) {
    // A newer PDF that took the name meanwhile is not the one that was sent.
    if (attachedVersion_ == version) {
      QFile::remove(pdf);
      if (invoiceFile == pdf) {
        invoiceFile.reset();
      }
    }
    update();
    // Only the form itself closes, and only while it is open: a late
    // resubmission must not close the screen the user went back to.
    if (isLive()) {
      closeOwnRoute();
      dialogWithoutBtn(QStringLiteral("Success"),
                       QStringLiteral("The invoice has been successfully uploaded"),
                       DialogType::success);
    }
    co_return;
  }
  const QJsonValue message = (*answer)[QLatin1String("message")];
  if (!message.isString()) {
    snackWhileLive(kUploadFailed + QStringLiteral("The answer holds no message"));
    co_return;
  }
  const QString duplicates = message.toString().remove(kUploadedPrefix);
  if (isLive()) {
    showFailureDialog(kSupportedPrefix + duplicates, duplicates);
  }
}

void DurgStoreFormCon::showFailureDialog(const QString& text, const QString& duplicates) {
  const std::weak_ptr<DurgStoreFormCon> weak = self<DurgStoreFormCon>();
  showAlreadySupportedDialog(text, [weak, duplicates](bool additionalSupport) {
    if (auto controller = weak.lock()) {
      controller->retry(additionalSupport, duplicates);
    }
  });
}

void DurgStoreFormCon::retry(bool bypassCheck, const QString& duplicates) {
  if (!isLive()) {
    return;
  }
  isUploading = true;
  update();
  detach(runRetry(bypassCheck, duplicates));
}

QCoro::Task<> DurgStoreFormCon::runRetry(bool bypassCheck, QString duplicates) {
  auto self = this->self<DurgStoreFormCon>();
  try {
    co_await uploadBounce(true, bypassCheck, duplicates);
  } catch (...) {
    isUploading = false;
    update();
    throw;
  }
  isUploading = false;
  update();
}
