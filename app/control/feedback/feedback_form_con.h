#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <memory>
#include <optional>

#include "control/form_encoder.h"
#include "control/pick_pictures.h"
#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;

// The feedback form ("/FeedbackForm"): a new feedback without route
// arguments, or the edit of the one its map names ({isEdit: true,
// feedbackID, categories, message, attachment}). Picked pictures become one
// PDF, a page each, in the application's own folder for outgoing files; a
// save that the backend takes notifies the company and closes the route with
// "done". Registered by its screen and removed with its route. UI thread only.
class FeedbackFormCon : public Controller {
  Q_OBJECT

 public:
  FeedbackFormCon();

  // Reads the preferences and the route arguments once.
  void onInit() override;

  // Lets the user pick pictures and makes them the prepared PDF; a cancelled
  // pick or a picture that cannot be read keeps the earlier one, and a
  // refused picture is told. The newest pick wins over one still running.
  QCoro::Task<> pickImagesAndConvertToPdf();
  // Forgets the prepared PDF (the file stays).
  void removeImage();
  // Opens the prepared PDF with the desktop's application.
  void checkFile() const;
  // Checks the form, then saves (with the prepared PDF as an upload). A
  // failed check sends nothing and keeps the PDF; a refusal keeps the form.
  QCoro::Task<> insertFeedback();

  // The checks of the two fields.
  static std::optional<QString> categoryCheck(const QString& text);
  static std::optional<QString> messageCheck(const QString& text);

  // The fields of the save, in the backend's order.
  FormFields insertFields(const QString& timestamp) const;
  FormFields editFields() const;

  // The base name of a PDF drawn from `number` (0 to 99998).
  static QString attachmentName(int number);

  QString userId;
  QString userName;
  QString feedbackId;
  QString attachment;
  bool isEdit = false;
  TextEditingController category;
  TextEditingController message;
  FormKey formKey;
  // The path of the prepared PDF.
  std::optional<QString> preparedPdf;
  // True while the pictures are made into the PDF; "Submit" waits meanwhile.
  bool isConverting = false;
  std::shared_ptr<MyService> service;

 private:
  bool validateForm();
  void snackWhileLive(const QString& message) const;
  // Notifies the company and closes the form with "done".
  QCoro::Task<> finishSaved();

  PicturesPdfRuns conversions_;
};
