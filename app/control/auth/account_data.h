#pragma once

#include <QString>

class Preferences;

// The local data of the signed-in account: the boxes "noteBox" and "task"
// (with the damaged copies the store keeps of them), the reminders, the
// files the downloads keep in the Documents folder and the files waiting in
// the outgoing folder. Sign-out puts them away into the account's own folder
// (accountFolder), out of the next account's sight; the same account's
// sign-in brings them back, its reminders armed again. What stands in those
// places while no account has put anything away (data from before accounts
// kept their own) is the first signed-in account's. A box open before a move
// is open again after it; a file whose place is taken stays where it is,
// said on standard output, and is tried again at the next move. UI thread
// only.

// The key of the account the preferences name (`company` and `id`); empty
// when they name none.
QString signedInAccount(const Preferences& prefs);

// Moves the signed-in account's local data into the folder of `key`.
void putAccountDataAway(const QString& key);

// Moves what the folder of `key` holds back into its places.
void bringAccountDataBack(const QString& key);
