#pragma once

#include <QString>

#include "account_files.h"

// The owner record of the shared place (account_files.h): "owner.json" in
// the application-data folder, holding the owner's company and id. Written
// whole, for the owner only, and synced to the disk with its folder, so that
// it is there before the data it names comes back, whatever ends the
// process. UI thread only.

struct OwnerRecord {
  enum class State {
    none,        // no record: the place's data, if any, is from before the records
    owner,       // `owner` holds the place
    damaged,     // a record that names nobody (kept aside by readOwnerRecord)
    unreadable,  // a record that cannot be read now; `reason` says why
  };
  State state = State::none;
  Account owner;
  QString reason;
};

// Reads the record; a damaged one is kept aside (printed) and read as such.
OwnerRecord readOwnerRecord();
// Writes `owner` as the record; gives the reason of a failure, or an empty text.
QString writeOwnerRecord(const Account& owner);
// Removes the record; gives the reason of a failure, or an empty text.
QString clearOwnerRecord();
