/*
 * Builds the two update dialogs and pushes them on the root navigator without waiting for a
 * result. Both take a titled frame from frameWithTitle() and append their own rows to the layout
 * it hands back.
 */
#include "patch_dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/navigator.h"
#include "widgets/circular_progress.h"
#include "widgets/plain_text.h"

namespace {

// Returns a frame without a parent and points `layout` at its column, overwriting whatever the
// caller passed in. Rows added to that layout appear below the heading.
QWidget* frameWithTitle(const QString& title, QVBoxLayout*& layout) {
  auto* frame = new QWidget;
  frame->setAutoFillBackground(true);
  layout = new QVBoxLayout(frame);
  layout->setContentsMargins(24, 20, 24, 20);
  auto* heading = new PlainLabel(title, frame);
  fontStyle18bold().applyTo(heading);
  layout->addWidget(heading);
  return frame;
}

QLabel* dialogText(const QString& value, QWidget* parent) {
  auto* label = new PlainLabel(value, parent);
  label->setWordWrap(true);
  fontStyle15().applyTo(label);
  return label;
}

}  // namespace

int showUpdatingDialog() {
  Navigator* navigator = Navigator::root();
  if (!navigator) {
    return 0;
  }
  DialogOptions options;
  // The builder below ignores its close callback and adds no button, so the returned route id is
  // what a caller has for taking the dialog down.
  options.barrierDismissible = false;
  detach(navigator->showDialog(
      [](auto) {
        QVBoxLayout* layout = nullptr;
        QWidget* frame = frameWithTitle(QStringLiteral("Updating..."), layout);
        layout->addWidget(
            dialogText(QStringLiteral("A new version of the app is being downloaded."), frame));
        layout->addSpacing(20);
        layout->addWidget(new CircularProgress(36, AppColor::peach, frame), 0, Qt::AlignCenter);
        return frame;
      },
      options));
  // Must directly follow showDialog(): it reads the id of whichever route is on top, and another
  // route pushed in between would be returned instead.
  return navigator->topRouteId();
}

// Without a navigator nothing is shown and `restart` is not run. It must hold a function, as the
// click calls it unchecked.
void showUpdateCompleteDialog(std::function<void()> restart) {
  Navigator* navigator = Navigator::root();
  if (!navigator) {
    return;
  }
  detach(navigator->showDialog([restart](std::function<void(const QVariant&)> close) {
    QVBoxLayout* layout = nullptr;
    QWidget* frame = frameWithTitle(QStringLiteral("Update Complete"), layout);
    layout->addWidget(
        dialogText(QStringLiteral("The app needs to restart to apply the update."), frame));
    auto* button = new QPushButton(QStringLiteral("Restart Now"), frame);
    layout->addWidget(button, 0, Qt::AlignRight);
    // The dialog is closed before `restart` runs. Using the frame as context ends the connection
    // with the frame.
    QObject::connect(button, &QPushButton::clicked, frame, [close, restart] {
      close(QVariant());
      restart();
    });
    return frame;
  }));
}
