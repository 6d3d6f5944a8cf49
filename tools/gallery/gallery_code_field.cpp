/*
 * Builds a column of code fields that are empty, partly filled and complete, with an error label
 * below, and gives the fields their look again whenever the theme changes.
 */
#include "gallery_code_field.h"

#include <QLabel>
#include <QVBoxLayout>

#include "model/design/code_field_look.h"
#include "model/theme/apptextstyle.h"
#include "state/appearance.h"
#include "widgets/one_time_code_field.h"

QWidget* codeFieldSamples() {
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  const QString filled[] = {QString(), QStringLiteral("٣٨"), QStringLiteral("48213")};
  for (const QString& digits : filled) {
    auto* field = new OneTimeCodeField(5, holder);
    if (!digits.isEmpty()) {
      field->enter(digits, 0);
    }
    field->setLook(codeFieldLook());
    // Naming the field as the context object ends the connection when the field is destroyed, so
    // the captured pointer is not used after that.
    QObject::connect(&Appearance::instance(), &Appearance::themeChanged, field,
                     [field] { field->setLook(codeFieldLook()); });
    layout->addWidget(field);
  }
  auto* error = new QLabel(QStringLiteral("Invalid OTP"), holder);
  error->setAlignment(Qt::AlignCenter);
  error->setStyleSheet(fontStyleForError().css());
  layout->addWidget(error);
  return holder;
}
