#pragma once

#include <QPushButton>
#include <QString>
#include <optional>

// The button that picks a file for a form (a profile photo, a gallery
// document or picture): peach with its idle text while no file is chosen;
// red with `chosenPrefix`, the chosen file's name and how to change it once
// one is. The name is shown as it is, never read as markup or a shortcut.
// Owned by its Qt parent; UI thread only.
class FileChoiceButton : public QPushButton {
  Q_OBJECT

 public:
  FileChoiceButton(const QString& idleText, const QString& chosenPrefix, QWidget* parent = nullptr);

  // The chosen file's name, or nothing.
  void showChosen(const std::optional<QString>& fileName);

 private:
  QString idleText_;
  QString chosenPrefix_;
};
