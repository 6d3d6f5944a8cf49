#pragma once

class CustomFloatingButton;
class QWidget;

// The floating "Add new Doctor" button of the directory screens: it opens
// "/surveyinsertview" without waiting for its result. Kept at the bottom
// right of `parent`, which owns it.
CustomFloatingButton* addDoctorButton(QWidget* parent);
