#include "control/feedback/feedback_form_con.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QVariantMap>

#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/crud_upload.h"
#include "control/my_service.h"
#include "control/pick_pictures.h"
#include "model/function/images_pdf.h"
#include "model/function/send_notification_class.h"
#include "model/function/snack_exception.h"
#include "model/function/time_now.h"
#include "services/outgoing_files.h"
#include "services/preferences.h"
#include "state/async.h"
#include "state/file_picker.h"
#include "state/navigator.h"
#include "state/services.h"

namespace {

// Names drawn before giving up on a folder whose names are all taken.
constexpr int kFeedbackNameDraws = 64;

}  // namespace

FeedbackFormCon::FeedbackFormCon() : service(Services::instance().get<MyService>()) {}

void FeedbackFormCon::onInit() {
  const Preferences& prefs = service->prefs();
  userId = prefs.getString(QStringLiteral("id")).value_or(QString());
  userName = prefs.getString(QStringLiteral("username")).value_or(QString());
  const QVariantMap arguments = Navigator::arguments().toMap();
  if (arguments.value(QStringLiteral("isEdit")) != QVariant(true)) {
    return;
  }
  isEdit = true;
  feedbackId = arguments.value(QStringLiteral("feedbackID")).toString();
  category.setText(arguments.value(QStringLiteral("categories")).toString());
  message.setText(arguments.value(QStringLiteral("message")).toString());
  attachment = arguments.value(QStringLiteral("attachment")).toString();
}

std::optional<QString> FeedbackFormCon::categoryCheck(const QString& text) {
  if (text.isEmpty()) {
    return QStringLiteral("Please select a category");
  }
  return std::nullopt;
}

std::optional<QString> FeedbackFormCon::messageCheck(const QString& text) {
  if (text.isEmpty()) {
    return QStringLiteral("Please enter your feedback");
  }
  return std::nullopt;
}

QString FeedbackFormCon::attachmentName(int number) {
  return QStringLiteral("Attachment_%1.pdf").arg(number);
}

void FeedbackFormCon::snackWhileLive(const QString& text) const {
  if (isLive()) {
    snackException(text);
  }
}

QCoro::Task<> FeedbackFormCon::pickImagesAndConvertToPdf() {
  auto self = this->self<FeedbackFormCon>();
  // Named before the await (g++ 12 and the temporaries of an awaited call).
  const QString title = QStringLiteral("Select pictures");
  const std::shared_ptr<Controller> owner = self;
  const std::optional<QList<PickedFile>> picked = co_await pickPictures(title, owner);
  if (!picked) {
    co_return;
  }
  const int ticket = conversions_.begin();
  isConverting = true;
  update();
  // A general-purpose generator for each picking; a name already there
  // (an earlier attachment, a planted link) is never touched: another is drawn.
  // The new file stands beside the prepared one, which stays until it is whole.
  QRandomGenerator random = QRandomGenerator::securelySeeded();
  std::unique_ptr<QFile> file;
  QString failure;
  for (int draw = 0; !file && draw < kFeedbackNameDraws; ++draw) {
    bool taken = false;
    file = createUnusedOutgoingFile(attachmentName(int(random.bounded(99999))), &taken, &failure);
    if (!file && !taken) {
      break;
    }
  }
  QList<PickedFile> pictures = *picked;
  const PicturesPdfRun run =
      co_await conversions_.finish(ticket, std::move(pictures), std::move(file), true);
  isConverting = conversions_.busy();
  if (!run.newest) {
    update();
    co_return;
  }
  if (run.path.isEmpty()) {
    update();
    snackWhileLive(QStringLiteral("The attachment cannot be made: %1").arg(failure));
    co_return;
  }
  if (!run.outcome.ok) {
    update();
    snackWhileLive(imagesPdfFailure(run.outcome));
    co_return;
  }
  // The earlier file stays on disk; only the new one is sent.
  preparedPdf = run.path;
  update();
  // The others are attached; the user hears which picture is missing and why.
  if (const QString leftOut = imagesPdfLeftOut(run.outcome); !leftOut.isEmpty()) {
    snackWhileLive(leftOut);
  }
}

void FeedbackFormCon::removeImage() {
  if (!preparedPdf) {
    return;
  }
  preparedPdf.reset();
  update();
}

void FeedbackFormCon::checkFile() const {
  openPicturesPdf(preparedPdf);
}

bool FeedbackFormCon::validateForm() {
  // Every field marks its own error; the texts decide also without a screen.
  const bool marked = formKey.validate();
  return marked && !categoryCheck(category.text()) && !messageCheck(message.text());
}

FormFields FeedbackFormCon::insertFields(const QString& timestamp) const {
  return {{QStringLiteral("timestamp"), timestamp},
          {QStringLiteral("categories"), category.text()},
          {QStringLiteral("message"), message.text()},
          {QStringLiteral("userID"), userId},
          {QStringLiteral("userName"), userName}};
}

FormFields FeedbackFormCon::editFields() const {
  FormFields fields{{QStringLiteral("feedbackID"), feedbackId},
                    {QStringLiteral("categories"), category.text()},
                    {QStringLiteral("message"), message.text()}};
  if (preparedPdf) {
    fields.append({QStringLiteral("attachment"), attachment});
  }
  return fields;
}

QCoro::Task<> FeedbackFormCon::insertFeedback() {
  auto self = this->self<FeedbackFormCon>();
  // A save asked for while pictures are made into a PDF sends that PDF, once whole.
  const std::shared_ptr<Controller> owner = self;
  co_await untilConverted(owner, [this] { return isConverting; });
  if (!isLive()) {
    co_return;  // the form has gone during the conversion: nothing is sent
  }
  if (!validateForm()) {
    // The prepared PDF stays: the next save sends what the form shows.
    snackWhileLive(QStringLiteral("Please complete the requirements."));
    co_return;
  }
  const QString endpoint = isEdit ? QStringLiteral("/API/feedback/update_feedback.php")
                                  : QStringLiteral("/API/feedback/feedback_insert.php");
  FormFields fields;
  if (isEdit) {
    fields = editFields();
  } else {
    const QString timestamp = co_await timeNow();
    if (!isLive()) {
      co_return;
    }
    fields = insertFields(timestamp);
  }
  if (!preparedPdf) {
    const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
    if (!answer) {
      co_return;
    }
    if (!isSuccess(*answer)) {
      snackWhileLive(QStringLiteral("There is an error, please try again"));
      co_return;
    }
    co_await finishSaved();
    co_return;
  }
  const QString path = *preparedPdf;
  const PickedFile pdf{QFileInfo(path).fileName(), QFileInfo(path).size(), path, nullptr};
  std::optional<QJsonValue> answer;
  QString failure;
  try {
    answer = co_await CRUDUpload().uploadFileOnly(endpoint, fields, pdf);
    if (!answer) {
      failure = QStringLiteral("No answer was received");
    }
  } catch (const std::exception&) {
    failure = errorText(std::current_exception());
  }
  if (!failure.isEmpty()) {
    snackWhileLive(QStringLiteral("Error uploading file: ") + failure);
    co_return;
  }
  if (!isSuccess(*answer)) {
    snackWhileLive(QStringLiteral("File upload failed"));
    co_return;
  }
  co_await finishSaved();
}

QCoro::Task<> FeedbackFormCon::finishSaved() {
  auto self = this->self<FeedbackFormCon>();
  const QString title =
      isEdit ? QStringLiteral("Feedback Updated") : QStringLiteral("Feedback Recorded");
  const QString body = isEdit ? QStringLiteral("Update on feedback by ") + userName
                              : QStringLiteral("New feedback has been recorded by ") + userName;
  const QString content =
      QStringLiteral("Please visit the Feedback section to view the feedback details.");
  // Its own outcome does not matter: the form closes once it has ended.
  co_await SendNotificationService().sendForCompany(title, body, *service, content);
  closeOwnRoute(QStringLiteral("done"));
}
