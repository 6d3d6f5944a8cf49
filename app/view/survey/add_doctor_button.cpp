#include "view/survey/add_doctor_button.h"

#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"

CustomFloatingButton* addDoctorButton(QWidget* parent) {
  auto* button = new CustomFloatingButton({.tooltip = QStringLiteral("Add new Doctor"),
                                           .routeName = QStringLiteral("/surveyinsertview")},
                                          parent);
  button->setObjectName(QStringLiteral("addNewDoctor"));
  floatAtBottomRight(button);
  return button;
}
