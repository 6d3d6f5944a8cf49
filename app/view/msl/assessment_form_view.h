#pragma once

#include <array>
#include <memory>

#include "state/screen.h"

class AssessmentFormController;
class ButtonDownload;
class CustomDropMenu;
class CustomTextFormField;
class QStackedWidget;

// "Assessment" ("/AssessmentFormView"): the representative (a new assessment
// only), the quarter and year, and the six scores in one card, checked when
// sent and summed up before saving. Registers AssessmentFormController for its
// route. refresh() re-reads the controller without re-making the fields.
class AssessmentFormView : public Screen {
  Q_OBJECT

 public:
  explicit AssessmentFormView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<AssessmentFormController>& controller() const { return controller_; }
  // The representative chooser, null in an edit.
  CustomDropMenu* userChoice() const { return user_; }
  // The chooser's place: the chooser, or the waiting text while the user list reloads.
  QStackedWidget* userStack() const { return userStack_; }
  CustomDropMenu* quarterMenu() const { return quarter_; }
  CustomDropMenu* yearMenu() const { return year_; }
  CustomTextFormField* scoreField(int index) const {
    return scores_[static_cast<std::size_t>(index)];
  }
  ButtonDownload* sendButton() const { return send_; }

 private:
  QWidget* userChooser(QWidget* parent);
  QWidget* quartileRow(QWidget* parent);

  std::shared_ptr<AssessmentFormController> controller_;
  QStackedWidget* userStack_ = nullptr;
  CustomDropMenu* user_ = nullptr;
  CustomDropMenu* quarter_ = nullptr;
  CustomDropMenu* year_ = nullptr;
  std::array<CustomTextFormField*, 6> scores_{};
  ButtonDownload* send_ = nullptr;
};
