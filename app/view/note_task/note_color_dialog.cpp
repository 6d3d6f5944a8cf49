/*
 * Shows a colour picker in a dialog and lets the caller's coroutine wait for the answer.
 * pickNoteColor() wraps buildColorDialog() in a builder, hands it to the root navigator and
 * resumes when the dialog has ended. Colours flow to onPicked while the dialog is still open, and
 * nothing here takes them back on "Cancel": the false result is what tells the caller.
 */
#include "view/note_task/note_color_dialog.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/design/dialogs.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/navigator.h"
#include "widgets/animated_dialog_frame.h"
#include "widgets/plain_text.h"

namespace {

QWidget* buildColorDialog(const QColor& initial,
                          const std::function<void(const QColor&)>& onPicked,
                          const std::function<void(const QVariant&)>& close) {
  const bool dark = Appearance::instance().isDark();
  auto* frame = new AnimatedDialogFrame(AnimatedDialogFrame::Kind::noHeader,
                                        dark ? AppColor::darkCanvas : QColor(Qt::white), 600);
  frame->setObjectName(QStringLiteral("noteColorDialog"));
  QVBoxLayout* column = frame->contentLayout();
  auto* title = new PlainLabel(QStringLiteral("Pick Color"), frame);
  title->setObjectName(QStringLiteral("dialogTitle"));
  fontStyle18bold().applyTo(title);
  column->addWidget(title);

  auto* picker = new QColorDialog(frame);
  picker->setObjectName(QStringLiteral("noteColorPicker"));
  // A QColorDialog is a window of its own even with a parent; this flag makes it an ordinary child
  // that the column can lay out.
  picker->setWindowFlags(Qt::Widget);
  picker->setOptions(QColorDialog::DontUseNativeDialog | QColorDialog::NoButtons |
                     QColorDialog::ShowAlphaChannel);
  picker->setCurrentColor(initial);
  picker->setSizeGripEnabled(false);
  // Connected after the preset: opening the dialog picks nothing.
  QObject::connect(picker, &QColorDialog::currentColorChanged, frame, onPicked);
  column->addWidget(picker);

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  QPushButton* cancel = dialogTextButton(QStringLiteral("Cancel"), "noteColorCancel", frame);
  QPushButton* save = dialogTextButton(QStringLiteral("Save"), "noteColorSave", frame);
  // close is a reference that need not outlive the building of the dialog, while a click comes
  // later, so the lambdas keep copies.
  QObject::connect(cancel, &QPushButton::clicked, frame, [close] { close(false); });
  QObject::connect(save, &QPushButton::clicked, frame, [close] { close(true); });
  row->addWidget(cancel);
  row->addWidget(save);
  column->addLayout(row);
  return frame;
}

}  // namespace

QCoro::Task<bool> pickNoteColor(QColor initial, std::function<void(const QColor&)> onPicked) {
  Navigator* navigator = Navigator::root();
  if (!navigator) {
    co_return false;
  }
  // Built before the await: g++ 12 mishandles temporaries in an awaited call.
  std::function<QWidget*(std::function<void(const QVariant&)>)> build =
      [initial, onPicked](std::function<void(const QVariant&)> close) {
        return buildColorDialog(initial, onPicked, close);
      };
  const QVariant result = co_await navigator->showDialog(std::move(build));
  // A result that carries no value converts to false, the same as "Cancel".
  co_return result.toBool();
}
