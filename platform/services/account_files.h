#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Preferences;

// The signed-in account's local data and the one place it is used from (the
// shared place): the account's boxes in the store's folder (with the
// compactions and damaged copies the store keeps of them), the reminders'
// file, the files the program downloaded into Documents (and their list) and
// the files waiting in the outgoing folder. Whose data the shared place holds
// is written on disk in an owner record (company and id) before any of it is
// brought back, and cleared only once all of it is put away, so that a
// process ended at any step, damaged preferences or a folder that cannot be
// made never hand one account's data to another. A signed-out account's data
// waits in its own folder, "accounts/<key>" under the application-data
// folder, the user's alone (0700), until the same account takes the place
// again. Data with no owner record (from before accounts kept their own) is
// the first account's that takes the place. Files of the user's own in
// Documents are never moved or overwritten: only those the program recorded
// when their download was kept count as the account's.
//
// The callers hold the store's lock (the start-up takes it first), so a
// second instance of the program never reaches these. UI thread only.

struct Account {
  QString company;
  QString id;
  bool operator==(const Account&) const = default;
};

// Whether `id` can name an account: not blank, and not "null", the text an
// absent id was once kept as (every such account would share one folder).
bool isUsableAccountId(const QString& id);

// The account the preferences' `company` and `id` name; nothing when the id
// is no usable one.
std::optional<Account> accountOf(const Preferences& prefs);

// The account's boxes, as the application keeps them.
struct AccountBoxes {
  QString home;          // the store's folder; empty before the store started
  QStringList prefixes;  // lower-case starts of their files' names, "." included
  // Closes those open; gives what opens them again.
  std::function<std::function<void()>()> close;
};

// Makes the shared place `account`'s (at every start, with the signed-in
// account or none, and at every sign-in before anything of the account is
// shown): another owner's data is first put away into its owner's folder,
// then the owner record names `account` and its folder's data comes back
// (what fell due of its reminders meanwhile shows then). Gives why the place
// cannot be `account`'s (another owner's data could not be put away, the
// record cannot be read or written), empty when it is; then nothing of the
// account has come back and no reminder of the place is armed.
QString takeSharedPlace(const std::optional<Account>& account, const AccountBoxes& boxes);

// Puts the shared place's data away into its owner's folder (the owner
// record's; `signedIn` for data from before the record) and clears the
// record once all of it is there, at sign-out and account deletion. The
// owner's banners and desktop notices go at once, and its reminders are
// disarmed, whatever stays.
void releaseSharedPlace(const std::optional<Account>& signedIn, const AccountBoxes& boxes);

// The owner the record names; nothing when there is no record (or it cannot
// be read).
std::optional<Account> sharedPlaceOwner();

// The Documents folder the downloads go into (made when missing); empty when
// it cannot be used.
QString downloadFolder();
// Enters `relative` ("name.pdf" or "<subfolder>/name.pdf" under Documents)
// among the account's downloads, once its download has been kept. A failure
// only costs the file its move at sign-out: it is printed.
void recordAccountDownload(const QString& relative);
// The account's downloads, relative to Documents.
QStringList accountDownloads();

// The folder name of `account`: a digest of its whole identity, so that
// nothing the backend or a user types reaches the path.
QString accountKey(const Account& account);
// The folder of `key`, made when missing; empty when it cannot be made, or
// when what stands there is a link or no folder of this user's.
QString accountFolder(const QString& key);
