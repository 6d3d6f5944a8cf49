#include "dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/theme/apptextstyle.h"
#include "state/navigator.h"

namespace {

QLabel* label(const QString& text, const TextStyle& style, QWidget* parent) {
  auto* result = new QLabel(text, parent);
  result->setWordWrap(true);
  result->setAlignment(Qt::AlignCenter);
  style.applyTo(result);
  return result;
}

}  // namespace

void dialogWithoutBtn(const QString& title, const QString& desc, DialogType) {
  Navigator* navigator = Navigator::root();
  if (!navigator) {
    return;
  }
  navigator->showDialog([title, desc](auto) {
    auto* frame = new QWidget;
    frame->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(label(title, fontStyle18bold(), frame));
    layout->addWidget(label(desc, fontStyle15(), frame));
    return frame;
  });
}

void dialogWithBtn(DialogType,
                   const QString& title,
                   const QString& btnCancelText,
                   std::function<void()> btnCancelOnPress,
                   const QString& btnOkText,
                   std::function<void()> btnOkOnPress,
                   DialogWithBtnExtras extras) {
  Navigator* navigator = Navigator::root();
  if (!navigator) {
    return;
  }
  navigator->showDialog([=](std::function<void(const QVariant&)> close) {
    auto* frame = new QWidget;
    frame->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(frame);
    if (extras.body) {
      layout->addWidget(extras.body);
    } else {
      layout->addWidget(label(title, fontStyleDefaultBold(), frame));
      if (!extras.desc.isEmpty()) {
        layout->addWidget(label(extras.desc, fontStyle15(), frame));
      }
    }
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(btnCancelText, frame);
    auto* ok = new QPushButton(btnOkText, frame);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, frame, [close, btnCancelOnPress] {
      close(QVariant());
      if (btnCancelOnPress) {
        btnCancelOnPress();
      }
    });
    QObject::connect(ok, &QPushButton::clicked, frame, [close, btnOkOnPress] {
      close(QVariant());
      if (btnOkOnPress) {
        btnOkOnPress();
      }
    });
    return frame;
  });
}
