#pragma once

#include <QFile>
#include <QString>
#include <memory>

// The application's own folder for the files it makes before sending them
// (invoice PDFs, exported workbooks): "outgoing" under its cache folder, the
// user's alone (0700). It stands in for the shared temporary folder, where
// another account could plant a link under a name it can guess. A file stays
// there until its feature removes it. Reentrant.

// The folder, made when missing; empty when it cannot be made, or when what
// stands there is a link or no folder of this user's.
QString outgoingFolder();

// Whether `name` is a plain file name: not empty, no folder separator of any
// platform, not "." or "..".
bool isPlainFileName(const QString& name);

// Makes the file `baseName` anew in the folder and opens it for writing,
// exclusively and for the owner only (0600); a file of that name made
// earlier is removed first. Null with the reason in `error` when it fails.
std::unique_ptr<QFile> createOutgoingFile(const QString& baseName, QString* error);

// Makes the file `baseName` in the folder and opens it for writing,
// exclusively and for the owner only (0600), only while nothing stands under
// that name: a file or link there stays untouched and `*taken` is set (the
// caller draws another name). Null with the reason in `error` when it fails.
std::unique_ptr<QFile> createUnusedOutgoingFile(const QString& baseName,
                                                bool* taken,
                                                QString* error);
