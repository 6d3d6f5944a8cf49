#include "placeholder_screen.h"
#include "widgets/plain_text.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString& routeName, QWidget* parent)
    : Screen(parent), routeName_(routeName) {
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  auto* label = new PlainLabel(routeName_, this);
  label->setObjectName(QStringLiteral("routeName"));
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSize(20);
  font.setBold(true);
  label->setFont(font);
  layout->addWidget(label);
}
