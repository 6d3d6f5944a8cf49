#pragma once

#include <QWidget>
#include <memory>

class CustomDropMenu;
class CustomTextFormField;
class CustomTextLabel;
class DailyReporFormtCon;

// The leader part of the report form, built while a need other than "None"
// is chosen: "Which <need> do you need?" with the colleagues of that
// position, and the problem to help with. Keeps its controller alive.
class LeaderBlock : public QWidget {
  Q_OBJECT

 public:
  explicit LeaderBlock(std::shared_ptr<DailyReporFormtCon> controller, QWidget* parent = nullptr);
  ~LeaderBlock() override;

  void refresh();

  CustomDropMenu* leaderMenu() const { return leader_; }
  CustomTextFormField* issueField() const { return issue_; }
  CustomTextLabel* caption() const { return caption_; }

 private:
  std::shared_ptr<DailyReporFormtCon> controller_;
  CustomTextLabel* caption_{};
  CustomDropMenu* leader_{};
  CustomTextFormField* issue_{};
};
