#pragma once

#include <QByteArray>
#include <QString>

// The files the program keeps for its user (preferences, reminders) are the
// user's alone: files 0600, the folders it creates 0700. Reentrant: safe on
// any thread for distinct paths.

// Creates `folder` and its missing parents, each new one for the owner only.
// Folders that exist already are left as they are. False when it fails.
bool makeOwnerOnlyPath(const QString& folder);

// Whether `folder` is a folder of this user's and no link, closing it to
// others (0700) when it is: one made by an older version, or by hand, may
// have been open.
bool isOwnFolder(const QString& folder);

// Replaces the file at `path` with `bytes` as a whole (written to a new file,
// flushed to disk, renamed over the old one), for the owner only, creating
// missing folders. Gives the reason of a failure, or an empty text.
QString writeOwnerOnly(const QString& path, const QByteArray& bytes);

// Moves a damaged file aside for inspection: to "<path>.damaged", or to a
// time-stamped name when that one is taken, so an earlier one is never
// overwritten. Gives the name it was kept under, empty when it could not be
// moved.
QString keepAside(const QString& path);
