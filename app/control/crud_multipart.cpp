/*
 * Builds form-data request bodies: multipartBody makes the body with its text parts, then
 * addFilePart appends one file per call to that same body. Both take their part headers from one
 * helper, which escapes the names.
 */
#include "control/crud_multipart.h"

#include <QHttpMultiPart>
#include <QHttpPart>

namespace {

// A quote or a line break in a name would end the header value early.
QByteArray quoted(const QString& text) {
  QByteArray bytes = text.toUtf8();
  // For example, the name a"b goes out as "a%22b".
  bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
  return '"' + bytes + '"';
}

QHttpPart partNamed(const QString& name, const QString* fileName) {
  QHttpPart part;
  QByteArray disposition = "form-data; name=" + quoted(name);
  // A null fileName marks a text part, which gets neither a filename nor a content type.
  if (fileName) {
    disposition += "; filename=" + quoted(*fileName);
    part.setRawHeader("Content-Type", "application/octet-stream");
  }
  part.setRawHeader("Content-Disposition", disposition);
  return part;
}

}  // namespace

std::unique_ptr<QHttpMultiPart> multipartBody(const QList<QPair<QString, QString>>& textFields) {
  auto body = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
  for (const auto& field : textFields) {
    QHttpPart part = partNamed(field.first, nullptr);
    part.setBody(field.second.toUtf8());
    body->append(part);
  }
  return body;
}

void addFilePart(QHttpMultiPart& body,
                 const QString& partName,
                 const QString& fileName,
                 QIODevice* device) {
  QHttpPart part = partNamed(partName, &fileName);
  // The part does not take ownership of the device.
  part.setBodyDevice(device);
  body.append(part);
}
