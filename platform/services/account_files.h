#pragma once

#include <QString>

// The folders that keep a signed-out account's local files (its notes' and
// tasks' boxes, reminders, downloads, files waiting to be sent) out of the
// next account's sight until the same account signs in again:
// "accounts/<key>" under the application-data folder, the user's alone
// (0700). The key is made from the account's identity, never taken as typed,
// so no identity names another folder or leaves "accounts". Reentrant.

// The key of the account `id` of `company`; empty when there is no id.
QString accountKey(const QString& company, const QString& id);

// The account's folder, made when missing; empty when it cannot be made, or
// when what stands there is a link or no folder of this user's.
QString accountFolder(const QString& key);

// Moves the file (or link, as a link) at `from` to `to`, making the missing
// folders of `to` owner-only. A file already at `to` is replaced only when it
// is an empty file; otherwise nothing moves and `*error` says why. Across
// file systems the file is copied (owner-only) and then removed.
bool moveAccountFile(const QString& from, const QString& to, QString* error);
