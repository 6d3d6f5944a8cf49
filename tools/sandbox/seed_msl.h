#pragma once

#include <QString>

class SandboxData;

// The tables of the MSL work (activities, assessments) and, while the company
// has none yet, activities of both kinds by the demo MSL and the MSL Junior,
// and assessments of the two demo representatives (the representative and
// her colleague of the report database) over several quartiles.
void seedMslWork(SandboxData& data, const QString& company);
