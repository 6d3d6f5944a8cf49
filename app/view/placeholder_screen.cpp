/*
 * Builds a screen with nothing but its route's name, once in the app bar and once large and bold
 * in the centre.
 */
#include "placeholder_screen.h"
#include "widgets/plain_text.h"

#include <QLabel>
#include <QVBoxLayout>

#include "model/design/my_app_bar.h"

PlaceholderScreen::PlaceholderScreen(const QString& routeName, bool goesHome, QWidget* parent)
    : Screen(parent), routeName_(routeName) {
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // No action but the home button where a plain back goes home as well.
  std::optional<QList<QWidget*>> actions;
  // An unset value and an empty list differ here: when goesHome is true, actions stays unset and
  // the bar keeps its default home button; when false, the empty list removes it.
  if (!goesHome) {
    actions = QList<QWidget*>{};
  }
  layout->addWidget(new MyAppBar(routeName_, true, actions, nullptr, 70, this));
  auto* label = new PlainLabel(routeName_, this);
  label->setObjectName(QStringLiteral("routeName"));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSize(20);
  font.setBold(true);
  label->setFont(font);
  layout->addWidget(label, 1);
}
