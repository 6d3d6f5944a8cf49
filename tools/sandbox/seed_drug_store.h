#pragma once

class Database;

// The drug-store tables: drug stores and pharmacies in several zones, the
// products of the company "talvor" with prices and stocks (some out of
// stock, some under 10), and the uploaded invoices. Creates what is missing
// and seeds each table only while it is empty.
void prepareDrugStore(Database& db);
