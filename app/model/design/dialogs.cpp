/*
 * Shows dialogs on the root navigator. Each is built by a function passed to showDialog, and the
 * returned task is detached, so callers go on without waiting for the dialog to close. The button
 * dialogs share a DialogHandle between builder, signal and clicks: the builder stores the frame,
 * dialogShown supplies the route's id, and a press closes that route before it runs its action.
 * Without a root navigator nothing is shown and no action runs.
 */
#include "dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "widgets/animated_dialog_frame.h"
#include "widgets/plain_text.h"

namespace {

// There is no default label, so a compiler can warn when a new DialogType is not handled. noHeader
// and a value outside the enum both end at the last return.
AnimatedDialogFrame::Kind kindOf(DialogType type) {
  switch (type) {
    case DialogType::success:
      return AnimatedDialogFrame::Kind::success;
    case DialogType::error:
      return AnimatedDialogFrame::Kind::error;
    case DialogType::warning:
      return AnimatedDialogFrame::Kind::warning;
    case DialogType::info:
      return AnimatedDialogFrame::Kind::info;
    case DialogType::infoReverse:
      return AnimatedDialogFrame::Kind::infoReverse;
    case DialogType::question:
      return AnimatedDialogFrame::Kind::question;
    case DialogType::noHeader:
      break;
  }
  return AnimatedDialogFrame::Kind::noHeader;
}

AnimatedDialogFrame* frameOf(DialogType type) {
  const QColor background = Appearance::instance().isDark() ? AppColor::darkCanvas : Qt::white;
  auto* frame = new AnimatedDialogFrame(kindOf(type), background);
  frame->setObjectName(QStringLiteral("dialogFrame"));
  return frame;
}

QLabel* label(const QString& text, const TextStyle& style, const char* name, QWidget* parent) {
  auto* result = new PlainLabel(text, parent);
  result->setObjectName(QString::fromLatin1(name));
  result->setWordWrap(true);
  result->setAlignment(Qt::AlignCenter);
  // Lets the user select and copy the message, an error text for instance.
  result->setTextInteractionFlags(Qt::TextSelectableByMouse);
  style.applyTo(result);
  return result;
}

// The style sheet addresses the button by its object name, so `name` has to be set before the
// sheet is composed and must be usable as a style sheet id.
QPushButton* button(const QString& text, QColor fill, const char* name, QWidget* parent) {
  auto* result = new QPushButton(text, parent);
  result->setObjectName(QString::fromLatin1(name));
  result->setCursor(Qt::PointingHandCursor);
  result->setMinimumHeight(42);
  result->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const TextStyle style = fontStyleDefault();
  result->setFont(style.font);
  // The arguments fill %1 to %5 in one pass. darker(106) divides the brightness by 1.06 for hover
  // and darker(115) by 1.15 for a press, so the button darkens in two steps. name() yields no
  // alpha, so a translucent fill becomes opaque.
  result->setStyleSheet(QStringLiteral("QPushButton#%1 { background: %2; color: %3; border: none;"
                                       " border-radius: 10px; padding: 0 12px; }"
                                       "QPushButton#%1:hover { background: %4; }"
                                       "QPushButton#%1:pressed { background: %5; }")
                            .arg(result->objectName(), fill.name(), style.color.name(),
                                 fill.darker(106).name(), fill.darker(115).name()));
  return result;
}

// The close step of one dialog. Buttons, the barrier and back all end in the
// navigator's closeRoute, which succeeds only the first time; a button runs
// its action only when its own press closed the dialog, so a double click
// during the closing animation cannot run it twice.
struct DialogHandle {
  // Click handlers keep the handle alive through a shared pointer, but not the navigator or the
  // frame; these pointers turn null when their objects are destroyed.
  QPointer<Navigator> navigator;
  QPointer<QWidget> frame;
  // Stays -1 until learnRouteId recognises the frame; until then close() returns false and no
  // action runs.
  int routeId = -1;

  bool close() { return navigator && routeId >= 0 && navigator->closeRoute(routeId); }
};

void learnRouteId(const std::shared_ptr<DialogHandle>& handle) {
  // The connection is known only after connect returns, yet the lambda needs it to disconnect
  // itself, so both share it through the pointer.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(handle->navigator, &Navigator::dialogShown, handle->navigator,
                                 [handle, connection](QWidget* content, int routeId) {
                                   // The signal belongs to the navigator and can announce another
                                   // dialog; comparing the frame picks out this one, and then the
                                   // listening ends.
                                   if (content == handle->frame) {
                                     handle->routeId = routeId;
                                     QObject::disconnect(*connection);
                                   }
                                 });
}

}  // namespace

void dialogWithoutBtn(const QString& title, const QString& desc, DialogType dialogType) {
  Navigator* navigator = Navigator::root();
  if (!navigator) {
    return;
  }
  // Title and text are captured by value, so the builder does not depend on the caller's
  // references.
  detach(navigator->showDialog([title, desc, dialogType](auto) {
    AnimatedDialogFrame* frame = frameOf(dialogType);
    frame->contentLayout()->addWidget(label(title, fontStyle18bold(), "dialogTitle", frame));
    if (!desc.isEmpty()) {
      frame->contentLayout()->addWidget(label(desc, fontStyle15(), "dialogDesc", frame));
    }
    return frame;
  }));
}

// Returns the dialog's route id, the number by which the navigator can close it later, or -1 when
// there is no root navigator. `body` is a factory and is called while the frame is being built.
int dialogWithBody(DialogType dialogType,
                   const QString& title,
                   const QString& desc,
                   std::function<QWidget*()> body,
                   bool barrierDismissible) {
  Navigator* navigator = Navigator::root();
  if (!navigator) {
    return -1;
  }
  DialogOptions options;
  options.barrierDismissible = barrierDismissible;
  detach(navigator->showDialog(
      [title, desc, dialogType, body](auto) {
        AnimatedDialogFrame* frame = frameOf(dialogType);
        frame->contentLayout()->addWidget(label(title, fontStyle18bold(), "dialogTitle", frame));
        if (!desc.isEmpty()) {
          frame->contentLayout()->addWidget(label(desc, fontStyle15(), "dialogDesc", frame));
        }
        // The factory must return a widget, as the result is used at once without a null check.
        // The frame then owns it.
        QWidget* content = body();
        content->setParent(frame);
        frame->contentLayout()->addWidget(content);
        return frame;
      },
      options));
  // The dialog's route is on top as soon as showDialog has started.
  return navigator->topRouteId();
}

namespace {

// A button dialog's frame: the body, or the title and the description, then
// the footer; `addButtons` lays out the buttons under them, each closing the
// dialog through the handle.
void showButtonDialog(
    DialogType dialogType,
    const QString& title,
    const DialogWithBtnExtras& extras,
    std::function<void(QWidget* frame, QVBoxLayout* layout, std::shared_ptr<DialogHandle> handle)>
        addButtons) {
  // Leaving here means the builder does not run, so extras.body and extras.footer are not taken
  // over by a frame.
  Navigator* navigator = Navigator::root();
  if (!navigator) {
    return;
  }
  // One handle for this dialog, shared by the builder, the dialogShown listener and the buttons'
  // click handlers, so the id learned by one is seen by the others.
  auto handle = std::make_shared<DialogHandle>();
  handle->navigator = navigator;
  auto build = [=](auto) {
    AnimatedDialogFrame* frame = frameOf(dialogType);
    // Stored while building, so that the listener can match the frame when the navigator announces
    // it.
    handle->frame = frame;
    QVBoxLayout* layout = frame->contentLayout();
    if (extras.body) {
      // The body is a ready-made widget, not a factory: the frame takes ownership here and deletes
      // it with itself, so it cannot be used for a second dialog.
      extras.body->setParent(frame);
      layout->addWidget(extras.body);
    } else {
      layout->addWidget(label(title, fontStyleDefaultBold(), "dialogTitle", frame));
      if (!extras.desc.isEmpty()) {
        layout->addWidget(label(extras.desc, fontStyle15(), "dialogDesc", frame));
      }
    }
    if (extras.footer) {
      extras.footer->setParent(frame);
      layout->addWidget(extras.footer);
    }
    addButtons(frame, layout, handle);
    return frame;
  };
  // Must come before showDialog, which puts the route up as soon as it starts. Connected
  // afterwards, the listener could miss the signal, the id would stay -1 and the buttons would do
  // nothing.
  learnRouteId(handle);
  detach(navigator->showDialog(build));
}

}  // namespace

void dialogWithOneBtn(DialogType dialogType,
                      const QString& title,
                      const QString& desc,
                      const QString& btnText) {
  DialogWithBtnExtras extras;
  extras.desc = desc;
  showButtonDialog(
      dialogType, title, extras,
      [btnText](QWidget* frame, QVBoxLayout* layout, std::shared_ptr<DialogHandle> handle) {
        auto* ok = button(btnText, AppColor::peach, "dialogOk", frame);
        layout->addSpacing(8);
        layout->addWidget(ok);
        // The result of close() is not needed, as this button has no action of its own. With
        // `frame` as context the connection ends with the dialog.
        QObject::connect(ok, &QPushButton::clicked, frame, [handle] { handle->close(); });
      });
}

void dialogWithBtn(DialogType dialogType,
                   const QString& title,
                   const QString& btnCancelText,
                   std::function<void()> btnCancelOnPress,
                   const QString& btnOkText,
                   std::function<void()> btnOkOnPress,
                   DialogWithBtnExtras extras) {
  // Red unless the caller chose another colour; the OK button is peach in either case.
  const QColor cancelColor = extras.btnCancelColor.value_or(AppColor::red);
  // Captured by value, because clicks come after this function has returned and its parameters are
  // gone.
  showButtonDialog(dialogType, title, extras,
                   [=](QWidget* frame, QVBoxLayout* layout, std::shared_ptr<DialogHandle> handle) {
                     auto* buttons = new QHBoxLayout;
                     buttons->setSpacing(12);
                     buttons->setContentsMargins(0, 8, 0, 0);
                     auto* cancel = button(btnCancelText, cancelColor, "dialogCancel", frame);
                     auto* ok = button(btnOkText, AppColor::peach, "dialogOk", frame);
                     buttons->addWidget(cancel);
                     buttons->addWidget(ok);
                     layout->addLayout(buttons);
                     QObject::connect(cancel, &QPushButton::clicked, frame,
                                      [handle, btnCancelOnPress] {
                                        // close() stands first in the condition, so the dialog
                                        // closes even when no callback was given. The action then
                                        // runs with the route already closed, so it can open a
                                        // dialog of its own without this one being closed in its
                                        // place.
                                        if (handle->close() && btnCancelOnPress) {
                                          btnCancelOnPress();
                                        }
                                      });
                     QObject::connect(ok, &QPushButton::clicked, frame, [handle, btnOkOnPress] {
                       // Same order as for cancel: a press that comes after the dialog was closed
                       // by other means gets false and skips the action.
                       if (handle->close() && btnOkOnPress) {
                         btnOkOnPress();
                       }
                     });
                   });
}
