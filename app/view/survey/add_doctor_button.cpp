/*
 * Presets a CustomFloatingButton and pins it in its corner; an empty `onPressed` is passed on as
 * it is, which leaves the choice between callback and route to the button.
 */
#include "view/survey/add_doctor_button.h"

#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"

CustomFloatingButton* addDoctorButton(QWidget* parent, std::function<void()> onPressed) {
  auto* button = new CustomFloatingButton({.tooltip = QStringLiteral("Add new Doctor"),
                                           .onPressed = std::move(onPressed),
                                           .routeName = QStringLiteral("/surveyinsertview")},
                                          parent);
  button->setObjectName(QStringLiteral("addNewDoctor"));
  floatAtBottomRight(button);
  return button;
}
