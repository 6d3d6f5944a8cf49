#pragma once

#include <QPointer>
#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CustomActionButton;
class CustomDropMenu;
class CustomDropMenuMulti;
class CustomTextFormField;
class DailyReporFormtCon;
class DoctorLookUp;
class LeaderBlock;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ResponseBlocks;

// The daily report form ("/dailyreportform"): one scrolling column of the
// report's fields, in add mode (no arguments) or edit mode (the report's
// texts). Registers its DailyReporFormtCon, or uses the registered one.
// refresh() re-reads the controller without re-making the fields, so the
// focus and the scroll position survive; only the response choices of
// renamed positions and the leader part come and go.
class DailyReportForm : public Screen {
  Q_OBJECT

 public:
  explicit DailyReportForm(QWidget* parent = nullptr);
  void refresh() override;

  DailyReporFormtCon* controller() const { return controller_.get(); }
  QScrollArea* scrollArea() const { return scroll_; }
  DoctorLookUp* doctorLookUp() const { return lookUp_; }
  CustomDropMenuMulti* itemMenu() const { return itemMenu_; }
  ResponseBlocks* responseBlocks() const { return responses_; }
  CustomDropMenu* needMenu() const { return needMenu_; }
  LeaderBlock* leaderBlock() const;
  CustomDropMenuMulti* companionMenu() const { return companions_; }
  CustomTextFormField* fieldDateField() const { return fieldDate_; }
  CustomTextFormField* noteField() const { return note_; }
  ButtonDownload* submitButton() const { return submit_; }

 private:
  QWidget* visitTypeBlock();
  QWidget* doctorField();
  QWidget* itemChoice();
  QWidget* noItemFound();
  void syncLeaderBlock();

  std::shared_ptr<DailyReporFormtCon> controller_;
  QScrollArea* scroll_{};
  QVBoxLayout* column_{};
  QStackedWidget* doctorStack_ = nullptr;
  DoctorLookUp* lookUp_ = nullptr;
  CustomActionButton* details_ = nullptr;
  CustomTextFormField* fieldDate_{};
  QStackedWidget* itemStack_{};
  CustomDropMenuMulti* itemMenu_{};
  ResponseBlocks* responses_{};
  CustomDropMenu* needMenu_{};
  QPointer<LeaderBlock> leader_;
  CustomDropMenuMulti* companions_{};
  CustomTextFormField* note_{};
  ButtonDownload* submit_{};
};
