#pragma once

#include <QString>

class SandboxData;

// The table of the MSL trainings and, while the company has none yet,
// trainings of the two demo representatives by the demo MSL and the MSL
// Junior: plain trainings, role plays with evaluations, both kinds at once,
// and items trained more than once.
void seedMslTrainings(SandboxData& data, const QString& company);
