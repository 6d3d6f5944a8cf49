#pragma once

#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CustomDropMenu;
class FeedbackFormCon;
class QLabel;
class QPushButton;
class QWidget;

// "New Feedback" ("/FeedbackForm"): the picture, the category, the message,
// the attachment button (with the prepared PDF's name, its remove mark and
// "Check File" once pictures are made into one) and "Submit". Registers
// FeedbackFormCon for its route.
class FeedbackForm : public Screen {
  Q_OBJECT

 public:
  explicit FeedbackForm(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<FeedbackFormCon>& controller() const { return controller_; }
  CustomDropMenu* categoryMenu() const { return categoryMenu_; }
  QPushButton* attachmentButton() const { return attach_; }
  QLabel* pdfName() const { return pdfName_; }
  QPushButton* removeButton() const { return remove_; }
  QPushButton* checkButton() const { return check_; }
  ButtonDownload* submitButton() const { return submit_; }

 private:
  void restyle();

  std::shared_ptr<FeedbackFormCon> controller_;
  CustomDropMenu* categoryMenu_ = nullptr;
  QPushButton* attach_ = nullptr;
  QWidget* prepared_ = nullptr;
  QLabel* pdfName_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* check_ = nullptr;
  ButtonDownload* submit_ = nullptr;
};
