#pragma once

#include <QString>

class Database;
class SandboxData;

// The demo company's seed rows, each written only into an empty table.

// A doctor of the directory as the seeds give it.
struct SeedDoctor {
  const char* name;
  const char* region;
  const char* pharmacy;
  const char* doctorClass;
  const char* speciality;
  const char* zone;
};
void insertSeedDoctor(Database& db, const QString& company, const SeedDoctor& doctor);

// About sixty doctors in six zones of three to five regions each.
void seedDoctors(Database& db, const QString& company);
// The products that reports mention.
void seedProducts(Database& db, const QString& company);
// Colleagues of the demo accounts who never sign in (no password opens
// them), and a few months of daily reports up to `today`, some entered late.
void seedFieldReports(SandboxData& data, const QString& company);
