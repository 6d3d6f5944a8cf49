#pragma once

#include <QList>
#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CustomTextFormField;
class QAbstractButton;
class TaskFormCon;
class ToggleSwitch;

// "New Task" ("/TaskFormView"): the title, the notes, the date and time
// pickers, the reminder switch, the nine colour swatches and "Save Task" in
// one card, checked when saved. Registers a new TaskFormCon for its route.
class TaskFormView : public Screen {
  Q_OBJECT

 public:
  explicit TaskFormView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<TaskFormCon>& controller() const { return controller_; }
  CustomTextFormField* titleField() const { return title_; }
  CustomTextFormField* notesField() const { return notes_; }
  CustomTextFormField* dateField() const { return date_; }
  CustomTextFormField* timeField() const { return time_; }
  ToggleSwitch* reminderSwitch() const { return reminder_; }
  const QList<QAbstractButton*>& swatches() const { return swatches_; }
  ButtonDownload* saveButton() const { return save_; }

 private:
  std::shared_ptr<TaskFormCon> controller_;
  CustomTextFormField* title_{};
  CustomTextFormField* notes_{};
  CustomTextFormField* date_{};
  CustomTextFormField* time_{};
  ToggleSwitch* reminder_{};
  QList<QAbstractButton*> swatches_{};
  ButtonDownload* save_{};
};
