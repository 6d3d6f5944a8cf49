/*
 * Answers HTTP requests from a table of endpoints and from folders of files. handleRequest tries
 * in turn a HEAD of the root, the upload areas, the download folders and a POST to a registered
 * path; on false the HTTP server base goes on to missingHandler. A form body of either encoding
 * becomes a SandboxRequest, which the endpoint turns into JSON and repeatedRows may lengthen.
 * Files of both kinds of folders go out through serveFile, where the name is checked.
 */
#include "sandbox_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QUrl>
#include <iostream>

#include "repeated_rows.h"

namespace {

const QString kUploadPath = QStringLiteral("/API/upload/");

// A parameter of a header value: `name="value"` or `name=value`.
QByteArray headerParameter(const QByteArray& header, const QByteArray& name) {
  for (QByteArray piece : header.split(';')) {
    piece = piece.trimmed();
    // Compared from the start of the piece, so that "name" does not match inside "filename=".
    if (piece.startsWith(name + '=')) {
      QByteArray value = piece.mid(name.size() + 1);
      if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
        value = value.mid(1, value.size() - 2);
      }
      return value;
    }
  }
  return {};
}

QByteArray imageType(const QString& name) {
  const QString suffix = QFileInfo(name).suffix().toLower();
  if (suffix == QLatin1String("pdf")) {
    return "application/pdf";
  }
  if (suffix == QLatin1String("png")) {
    return "image/png";
  }
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
    return "image/jpeg";
  }
  if (suffix == QLatin1String("pdf")) {
    return "application/pdf";
  }
  return "application/octet-stream";
}

}  // namespace

// The first field of the name wins. A missing field gives the same empty text as one sent empty;
// only has tells them apart.
QString SandboxRequest::value(const QString& name) const {
  for (const auto& [key, value] : fields) {
    if (key == name) {
      return value;
    }
  }
  return {};
}

// The pointer leads into this request's own list, so it holds only while the request lives and its
// files stay unchanged.
const SandboxFile* SandboxRequest::file(const QString& name) const {
  for (const SandboxFile& each : files) {
    if (each.name == name) {
      return &each;
    }
  }
  return nullptr;
}

void readMultipart(const QByteArray& contentType, const QByteArray& body, SandboxRequest& request) {
  const QByteArray boundary = headerParameter(contentType, "boundary");
  if (boundary.isEmpty()) {
    return;
  }
  // Every part sits between "--boundary\r\n" and "\r\n--boundary".
  const QByteArray separator = "\r\n--" + boundary;
  // The first boundary has no line break before it in the body; adding one lets a single separator
  // find them all.
  const QByteArray framed = "\r\n" + body;
  qsizetype start = framed.indexOf(separator);
  while (start >= 0) {
    const qsizetype headStart = start + separator.size();
    // The closing boundary is followed by "--" and has no part after it.
    if (framed.mid(headStart, 2) == "--") {
      break;
    }
    const qsizetype end = framed.indexOf(separator, headStart);
    const qsizetype blank = framed.indexOf("\r\n\r\n", headStart);
    // A part counts only when its blank line comes before a following separator; a part cut off at
    // the end is dropped, and those already read are kept.
    if (end < 0 || blank < 0 || blank > end) {
      break;
    }
    QByteArray disposition;
    for (const QByteArray& line : framed.mid(headStart, blank - headStart).split('\n')) {
      if (line.trimmed().toLower().startsWith("content-disposition:")) {
        disposition = line.trimmed();
      }
    }
    const QString name = QString::fromUtf8(headerParameter(disposition, "name"));
    const QByteArray fileName = headerParameter(disposition, "filename");
    // Skips the four bytes of the blank line and stops before the separator, which owns the last
    // line break: blank 60 and end 75 give the 11 bytes from 64 to 74.
    const QByteArray data = framed.mid(blank + 4, end - blank - 4);
    // A file input left empty still sends filename="", so it lands among the files, with an empty
    // client name.
    if (disposition.contains("filename=")) {
      request.files.append({name, QString::fromUtf8(fileName), data});
    } else {
      request.fields.append({name, QString::fromUtf8(data)});
    }
    // The separator that ends this part also opens the next one.
    start = end;
  }
}

bool SandboxRequest::has(const QString& name) const {
  for (const auto& field : fields) {
    if (field.first == name) {
      return true;
    }
  }
  return false;
}

QList<QPair<QString, QString>> decodeForm(const QByteArray& body) {
  QList<QPair<QString, QString>> fields;
  for (QByteArray pair : body.split('&')) {
    if (pair.isEmpty()) {
      continue;
    }
    // Done before the percent-decoding, since a real plus arrives as "%2B" and must not become a
    // space.
    pair.replace('+', ' ');
    // Only the first "=" divides: "a=b=c" gives "a" and "b=c", and a lone "a" gets an empty value.
    const qsizetype eq = pair.indexOf('=');
    const QByteArray name = eq < 0 ? pair : pair.left(eq);
    const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
    fields.append({QUrl::fromPercentEncoding(name), QUrl::fromPercentEncoding(value)});
  }
  return fields;
}

void SandboxServer::addEndpoint(const QString& path, Endpoint endpoint) {
  endpoints_.insert(path, std::move(endpoint));
}

bool SandboxServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  const QString path = request.url().path();
  if (request.method() == QHttpServerRequest::Method::Head && path == QLatin1String("/")) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::Ok);
    return true;
  }
  if (request.method() == QHttpServerRequest::Method::Get && path.startsWith(kUploadPath)) {
    // "<area>/<name>": the photos lie in the folder itself, the other areas in their own.
    const QString rest = path.mid(kUploadPath.size());
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const QString area = slash < 0 ? QString() : rest.left(slash);
    static const QStringList areas{"image", "feedback", "products", "gallery"};
    // An area outside the list is not answered here; the request goes on to the download folders
    // and otherwise ends in false.
    if (areas.contains(area)) {
      serveImage(area == QLatin1String("image") ? QString() : area, rest.mid(slash + 1), request,
                 socket);
      return true;
    }
  }
  if (request.method() == QHttpServerRequest::Method::Get) {
    // Fully decoded, so that names with spaces or Arabic letters match those on the disk.
    const QString decoded = request.url().path(QUrl::FullyDecoded);
    for (const DownloadFolder& download : downloads_) {
      if (decoded.startsWith(download.prefix)) {
        const QString name = decoded.mid(download.prefix.size());
        // A wrong ending passes an empty folder, which serveFile answers with 404. The first
        // prefix that fits settles the request, so a longer prefix has to be added before a
        // shorter one it begins with.
        serveFile(name.endsWith(download.suffix, Qt::CaseInsensitive) ? download.folder : QString(),
                  name, request, socket);
        return true;
      }
    }
  }
  auto endpoint = endpoints_.find(path);
  if (endpoint == endpoints_.end() || request.method() != QHttpServerRequest::Method::Post) {
    return false;
  }
  const QByteArray contentType = request.value("Content-Type");
  SandboxRequest form{path, {}, {}};
  if (contentType.toLower().startsWith("multipart/form-data")) {
    // Given the header as it came and not in lower case, because the letter case of the boundary
    // counts.
    readMultipart(contentType, request.body(), form);
  } else {
    form.fields = decodeForm(request.body());
  }
  QJsonObject answer;
  try {
    answer = repeatedRows(path, (*endpoint)(form), repeatedRows_);
  } catch (const std::exception& error) {
    // The path and reason go to stderr only, and the client gets a bare 500. The result is still
    // true, since the request has been answered and missingHandler must not write again.
    std::cerr << "sandbox: " << path.toStdString() << ": " << error.what() << std::endl;
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::InternalServerError);
    return true;
  }
  makeResponder(request, socket).write(QJsonDocument(answer));
  return true;
}

bool isPlainStoredName(const QString& name) {
  // Refusing a leading dot rules out ".." as well as hidden files; "a..b.png" passes, since dots
  // further in name no other folder.
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.startsWith(QLatin1Char('.'));
}

void SandboxServer::addDownloadFolder(const QString& prefix,
                                      const QString& folder,
                                      const QString& suffix) {
  downloads_.append({prefix, folder, suffix});
}

void SandboxServer::serveImage(const QString& area,
                               const QString& name,
                               const QHttpServerRequest& request,
                               QTcpSocket* socket) {
  // An empty uploadDir_ is passed on as it is, to end in 404; joined with an area it would become
  // a path relative to the working folder.
  serveFile(area.isEmpty() || uploadDir_.isEmpty() ? uploadDir_ : QDir(uploadDir_).filePath(area),
            name, request, socket);
}

void SandboxServer::serveFile(const QString& folder,
                              const QString& name,
                              const QHttpServerRequest& request,
                              QTcpSocket* socket) {
  // A plain base name only: no folder, no way out of the upload folder.
  const QString path = QDir(folder).filePath(name);
  QFile file(path);
  // The empty folder has to fail here, since QDir takes an empty path for the current folder. The
  // file is opened last, after the name has passed, and isFile keeps folders out.
  if (folder.isEmpty() || !isPlainStoredName(name) || !QFileInfo(path).isFile() ||
      !file.open(QIODevice::ReadOnly)) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    return;
  }
  makeResponder(request, socket).write(file.readAll(), imageType(name));
}

void SandboxServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
