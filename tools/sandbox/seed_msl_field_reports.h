#pragma once

#include <QString>

class SandboxData;

// The table of the MSL field reports and, while the company has none yet,
// reports by the demo MSL and the MSL Junior over several dates, some of
// them "Alone"; and doctors for the zones the directory has none of, so that
// every zone chosen after "Alone" offers some. After the directory's own
// doctors are seeded.
void seedMslFieldReports(SandboxData& data, const QString& company);
