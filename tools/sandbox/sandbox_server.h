#pragma once

#include <QAbstractHttpServer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// A file part of a multipart post.
struct SandboxFile {
  QString name;      // the part's name
  QString fileName;  // as the client named it
  QByteArray data;
};

// One post as the sandbox's endpoints see it: a form, or a multipart body
// whose text parts are its fields.
struct SandboxRequest {
  QString path;
  QList<QPair<QString, QString>> fields;  // in the order sent; list values repeat their name
  QList<SandboxFile> files;

  QString value(const QString& name) const;
  bool has(const QString& name) const;
  // The file part of that name, or null.
  const SandboxFile* file(const QString& name) const;
};

// Whether `name` is a plain base name of a stored file: not empty, no folder
// separator of any platform, not starting with ".".
bool isPlainStoredName(const QString& name);

// The sandbox's HTTP server on the loopback interface: form and multipart
// posts to "/API/<area>/<op>.php" answered with JSON objects by registered
// endpoints; a HEAD of "/" answers 200 (the reachability probe); a GET of
// "/API/upload/<area>/<name>" serves that file of the upload folder (the
// photos of "image" lie in the folder itself, "feedback", "products" and
// "gallery" in their own folders), by its plain base name only, and a GET
// under a download folder's prefix the file of that folder, likewise.
class SandboxServer : public QAbstractHttpServer {
  Q_OBJECT

 public:
  using Endpoint = std::function<QJsonObject(const SandboxRequest&)>;

  void addEndpoint(const QString& path, Endpoint endpoint);
  void setUploadDir(const QString& dir) { uploadDir_ = dir; }
  // Every list of rows answered with `rows` rows (0: as the data holds them); see repeatedRows.
  void setRepeatedRows(int rows) { repeatedRows_ = rows; }
  // GET `prefix`<name> serves `folder`/<name> (the name percent-decoded) when
  // it is a plain name ending in `suffix`; any other name answers 404.
  void addDownloadFolder(const QString& prefix, const QString& folder, const QString& suffix);

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  void serveImage(const QString& area,
                  const QString& name,
                  const QHttpServerRequest& request,
                  QTcpSocket* socket);
  // Serves `folder`/`name` when it is a plain name of a file there, else 404.
  void serveFile(const QString& folder,
                 const QString& name,
                 const QHttpServerRequest& request,
                 QTcpSocket* socket);

  struct DownloadFolder {
    QString prefix;
    QString folder;
    QString suffix;
  };
  QList<DownloadFolder> downloads_;

  QHash<QString, Endpoint> endpoints_;
  QString uploadDir_;
  int repeatedRows_ = 0;
};

// Decodes an application/x-www-form-urlencoded body.
QList<QPair<QString, QString>> decodeForm(const QByteArray& body);
// Reads a multipart/form-data body into `request`'s fields and files.
void readMultipart(const QByteArray& contentType, const QByteArray& body, SandboxRequest& request);
