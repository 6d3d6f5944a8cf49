#pragma once

#include <QColor>
#include <QIcon>

#include "model/vacation/decision_status.h"

// The mark of a leave request's status, the same in both themes: a red cancel
// mark (refused), a red hourglass (pending), a black check on a yellow rounded
// square (waiting for the final decision), a white double check on a green
// rounded square (approved). Made once; UI thread only.
QIcon decisionMark(DecisionStatus status);

// The colour of a status's tooltip and the colour of its text.
QColor decisionTipColor(DecisionStatus status);
QColor decisionTipText(DecisionStatus status);
