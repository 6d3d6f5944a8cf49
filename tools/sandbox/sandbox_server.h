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

// The sandbox's HTTP server on the loopback interface: form and multipart
// posts to "/API/<area>/<op>.php" answered with JSON objects by registered
// endpoints; a HEAD of "/" answers 200 (the reachability probe); a GET of
// "/API/upload/<area>/<name>" serves that file of the upload folder (the
// photos of "image" lie in the folder itself, "feedback", "products" and
// "gallery" in their own folders), by its plain base name only.
class SandboxServer : public QAbstractHttpServer {
  Q_OBJECT

 public:
  using Endpoint = std::function<QJsonObject(const SandboxRequest&)>;

  void addEndpoint(const QString& path, Endpoint endpoint);
  void setUploadDir(const QString& dir) { uploadDir_ = dir; }

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  void serveImage(const QString& area,
                  const QString& name,
                  const QHttpServerRequest& request,
                  QTcpSocket* socket);

  QHash<QString, Endpoint> endpoints_;
  QString uploadDir_;
};

// Decodes an application/x-www-form-urlencoded body.
QList<QPair<QString, QString>> decodeForm(const QByteArray& body);
// Reads a multipart/form-data body into `request`'s fields and files.
void readMultipart(const QByteArray& contentType, const QByteArray& body, SandboxRequest& request);
