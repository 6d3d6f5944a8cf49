#pragma once

#include <QAbstractHttpServer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// One form post as the sandbox's endpoints see it.
struct SandboxRequest {
  QString path;
  QList<QPair<QString, QString>> fields;  // in the order sent; list values repeat their name

  QString value(const QString& name) const;
  bool has(const QString& name) const;
};

// The sandbox's HTTP server on the loopback interface: form posts to
// "/API/<area>/<op>.php" answered with JSON objects by registered endpoints;
// a HEAD of "/" answers 200 (the reachability probe).
class SandboxServer : public QAbstractHttpServer {
  Q_OBJECT

 public:
  using Endpoint = std::function<QJsonObject(const SandboxRequest&)>;

  void addEndpoint(const QString& path, Endpoint endpoint);

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  QHash<QString, Endpoint> endpoints_;
};

// Decodes an application/x-www-form-urlencoded body.
QList<QPair<QString, QString>> decodeForm(const QByteArray& body);
