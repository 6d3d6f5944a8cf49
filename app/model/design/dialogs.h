#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The kind of a dialog's header picture.
enum class DialogType { success, error, warning, info, infoReverse, question, noHeader };

// Shows a message dialog without buttons on the root navigator and returns at
// once. Tapping outside it or back closes it.
void dialogWithoutBtn(const QString& title, const QString& desc, DialogType dialogType);

struct DialogWithBtnExtras {
  QWidget* body = nullptr;                 // replaces title and description when given
  std::optional<QColor> btnCancelColor{};  // default red 0xFFF81100
  QString desc{};
  QWidget* footer = nullptr;  // under the title and description (or the body)
};

// Shows a dialog in the same frame holding the title, the description (when
// not empty) and below them the widget `body` builds (a form with its own
// buttons), and returns at once with the dialog's route id, -1 without a
// navigator. Back closes it, and so does a tap outside it unless
// `barrierDismissible` is false.
int dialogWithBody(DialogType dialogType,
                   const QString& title,
                   const QString& desc,
                   std::function<QWidget*()> body,
                   bool barrierDismissible = true);

// Shows a dialog with the title, the description and one button in the
// accent colour that closes it; returns at once. Tapping outside it or back
// closes it as well.
void dialogWithOneBtn(DialogType dialogType,
                      const QString& title,
                      const QString& desc,
                      const QString& btnText);

// Shows a dialog with two buttons side by side and returns at once. A button
// first closes the dialog, then runs its action.
void dialogWithBtn(DialogType dialogType,
                   const QString& title,
                   const QString& btnCancelText,
                   std::function<void()> btnCancelOnPress,
                   const QString& btnOkText,
                   std::function<void()> btnOkOnPress,
                   DialogWithBtnExtras extras = {});
