#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files the sandbox paints for its seeds, without a graphics library: a PNG
// of bands of colour, and a one-page PDF with a title and a few lines.
QByteArray paintedPng(int width, int height, quint32 top, quint32 bottom);
QByteArray paintedPdf(const QString& title, const QStringList& lines);

// Keeps `data` in the folder `area` of the upload folder under a name made
// from `clientName` (letters, digits, "_", "-" and "." only; a number added
// when the name is taken); gives the stored name.
QString storeUpload(const QString& uploadDir,
                    const QString& area,
                    const QString& clientName,
                    const QByteArray& data);
// Removes the file `name` of the folder `area`, for a plain base name only.
void removeUpload(const QString& uploadDir, const QString& area, const QString& name);
