#include "view/msl/msl_user_choice.h"

#include <QLabel>
#include <QVBoxLayout>

#include "model/design/action_buttons.h"
#include "model/design/waiting_indicator.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/plain_text.h"

namespace {

QLabel* mslLine(const QString& text, const TextStyle& style, QWidget* parent) {
  auto* label = new PlainLabel(text, parent);
  label->setWordWrap(true);
  style.applyTo(label);
  return label;
}

}  // namespace

QWidget* mslUserEntry(const QVariant& entry, bool current, bool markCurrent) {
  const QVariantMap user = entry.toMap();
  auto* view = new QWidget;
  if (current && markCurrent) {
    const QColor ground = Appearance::instance().isDark() ? QColor::fromRgba(0xFF4A4A4A)
                                                          : QColor::fromRgba(0xFFE0E0E0);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, ground);
    view->setPalette(palette);
  }
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(12, 6, 12, 6);
  column->setSpacing(2);
  column->addWidget(
      mslLine(user.value(QStringLiteral("name")).toString(), fontStyle15Bold(), view));
  column->addWidget(
      mslLine(user.value(QStringLiteral("zone")).toString(), fontStyle15Grey(), view));
  return view;
}

QWidget* mslNoUserFound(bool reloaded, std::function<void()> reload) {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(8, 12, 8, 12);
  column->setSpacing(10);
  QLabel* label =
      mslLine(reloaded ? QStringLiteral("User Not Found") : QStringLiteral("User not found"),
              fontStyle15Bold(), view);
  label->setObjectName(QStringLiteral("noUserText"));
  label->setAlignment(Qt::AlignCenter);
  column->addWidget(label);
  if (!reloaded) {
    auto* button = new CustomActionButton(QStringLiteral("Reload user lsit"), std::move(reload),
                                          AppColor::peach, view);
    button->setObjectName(QStringLiteral("reloadUserList"));
    column->addWidget(button, 0, Qt::AlignHCenter);
  }
  return view;
}

QWidget* mslWaitingBlock(const QString& text, const char* name, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* lines = new QVBoxLayout(block);
  lines->setContentsMargins(20, 10, 20, 10);
  lines->addWidget(new WaitingIndicator(25, Qt::AlignCenter, block));
  auto* label = new QLabel(text, block);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  fontStyle15Bold().applyTo(label);
  lines->addWidget(label);
  return block;
}

void mslRestyleWaiting(QWidget* screen, const char* name) {
  for (QLabel* label : screen->findChildren<QLabel*>(QString::fromLatin1(name))) {
    fontStyle15Bold().applyTo(label);
  }
}
