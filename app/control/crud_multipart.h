#pragma once

#include <QIODevice>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class QHttpMultiPart;

// A multipart/form-data body: the text fields in order, then the file parts.
// Part names and file names go into the headers as UTF-8. A file part streams
// from `device`, an open random-access device that must outlive the body (give
// it the body as parent, or keep it alive elsewhere).
std::unique_ptr<QHttpMultiPart> multipartBody(const QList<QPair<QString, QString>>& textFields);
void addFilePart(QHttpMultiPart& body,
                 const QString& partName,
                 const QString& fileName,
                 QIODevice* device);
