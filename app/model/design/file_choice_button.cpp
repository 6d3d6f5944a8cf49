#include "model/design/file_choice_button.h"

#include "model/design/elevated_buttons.h"

FileChoiceButton::FileChoiceButton(const QString& idleText,
                                   const QString& chosenPrefix,
                                   QWidget* parent)
    : QPushButton(parent), idleText_(idleText), chosenPrefix_(chosenPrefix) {
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(44);
  showChosen(std::nullopt);
}

void FileChoiceButton::showChosen(const std::optional<QString>& fileName) {
  const bool chosen = fileName.has_value();
  // The file name is the user's: a "&" in it is shown, never taken as a
  // mnemonic that would hide it and add a shortcut.
  QString name = chosen ? *fileName : QString();
  name.replace(QLatin1Char('&'), QStringLiteral("&&"));
  setText(chosen ? chosenPrefix_ + name + QStringLiteral("\n Click again if you want to change")
                 : idleText_);
  fillButton(this, chosen,
             QStringLiteral("border-radius: 14px; padding: 8px 20px; margin: 10px 20px;"));
}
