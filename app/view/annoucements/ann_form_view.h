#pragma once

#include <QPointer>
#include <memory>

#include "model/design/custom_drop_menu.h"
#include "state/screen.h"

class AnnFormCon;
class ButtonDownload;
class CustomTextFormField;
class QVBoxLayout;

// The announcement form ("/AnnFormView", "New Announcement"): title,
// description, deadline, "For Whom" and the audience part that follows the
// chosen audience (nothing, a list of zones or positions, or the cached
// users with their reload), then "Add" or "Update". Registers AnnFormCon for
// its route; its arrow goes back.
class AnnFormView : public Screen {
  Q_OBJECT

 public:
  explicit AnnFormView(QWidget* parent = nullptr);
  ~AnnFormView() override;

  void refresh() override;

  CustomDropMenu* titleMenu() const { return title_; }
  CustomTextFormField* descriptionField() const { return description_; }
  CustomTextFormField* deadlineField() const { return deadline_; }
  CustomDropMenu* whomMenu() const { return whom_; }
  // The audience's list (zones, positions or users), null when none shows.
  CustomDropMenuMulti* audienceMenu() const { return audience_; }
  ButtonDownload* saveButton() const { return save_; }

 private:
  // The audience part, built again when its kind changes.
  void buildWhom();
  QWidget* entriesChoice();
  QWidget* usersChoice();
  QWidget* noUserFound();

  std::shared_ptr<AnnFormCon> controller_;
  QWidget* form_ = nullptr;
  CustomDropMenu* title_ = nullptr;
  CustomTextFormField* description_ = nullptr;
  CustomTextFormField* deadline_ = nullptr;
  CustomDropMenu* whom_ = nullptr;
  QVBoxLayout* whomColumn_ = nullptr;
  QPointer<QWidget> whomPart_;
  QPointer<CustomDropMenuMulti> audience_;
  QString builtFor_;  // what the audience part was built for
  ButtonDownload* save_ = nullptr;
};
