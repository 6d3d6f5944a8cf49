#pragma once

#include <QString>

// Moving one file of an account's local data (account_files.h) between the
// shared place and the account's folder. Reentrant.

enum class MoveOutcome {
  moved,
  taken,   // something stands at the target: nothing moved
  failed,  // the file system refused: nothing moved
};

// Moves the file (or link, as a link) at `from` to `to`, making the missing
// folders of `to` owner-only. What stands at `to` stays untouched, except an
// empty file when `replaceEmpty` (a box the store opened anew while its
// account's was away). Across file systems the file is copied (owner-only)
// and then removed. `*error` says why nothing moved.
MoveOutcome moveAccountFile(const QString& from,
                            const QString& to,
                            bool replaceEmpty,
                            QString* error);

// Whether the files at `a` and `b` hold the same bytes: the second copy that
// a move across file systems leaves when the process ends between its copy
// and its removal.
bool sameFileBytes(const QString& a, const QString& b);
