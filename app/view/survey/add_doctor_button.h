#pragma once

class CustomFloatingButton;
class QWidget;

#include <functional>

// The floating "Add new Doctor" button of the directory screens: it opens
// "/surveyinsertview" without waiting for its result, or runs `onPressed`
// when given (a screen that shows the new doctor). Kept at the bottom right
// of `parent`, which owns it.
CustomFloatingButton* addDoctorButton(QWidget* parent, std::function<void()> onPressed = {});
