#pragma once

#include <QString>

class SandboxData;

// The reports table and, while the company has no reports yet, a month and a
// half of daily reports of two representatives in two zones (the demo
// representative and a colleague who never signs in), one in six entered late.
// Uses the doctors and report items of the caches.
void seedReportDatabase(SandboxData& data, const QString& company);
