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

// A draft of a file of the folder: a new file under an unused name of its
// own, opened for writing, exclusively and for the owner only (0600). It
// takes a file's place with commitOutgoingDraft once it is whole, so that
// what stands under that file's name (an attachment a form shows, uploads
// and opens) is never half-written. Null with the reason in `error` when it
// fails.
std::unique_ptr<QFile> createOutgoingDraft(QString* error);

// Puts the closed draft at `draftPath` in the place of the file `baseName`
// of the folder in one step: whatever stood there is replaced (a link
// itself, never what it points to), and an upload that opened the earlier
// file goes on reading it. The draft is removed when it cannot take the
// place; gives the path it now stands under, or an empty one with the reason
// in `error`.
QString commitOutgoingDraft(const QString& draftPath, const QString& baseName, QString* error);
