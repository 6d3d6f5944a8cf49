#pragma once

class Database;

// The columns user administration shows beyond the sign-in's (birth, hiring,
// address, creation), added to an older database when missing; and the demo
// company's team, so that both administration lists look real: colleagues in
// every zone, one deactivated and one pending account (no name yet). The
// team's passwords are random and known to nobody: they cannot sign in.
// Seeds once; the demo accounts get their personal details at the same time.
void prepareTeam(Database& db);
