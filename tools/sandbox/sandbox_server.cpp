#include "sandbox_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QUrl>
#include <iostream>

QString SandboxRequest::value(const QString& name) const {
  for (const auto& [key, value] : fields) {
    if (key == name) {
      return value;
    }
  }
  return {};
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
    pair.replace('+', ' ');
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
  auto endpoint = endpoints_.find(path);
  if (endpoint == endpoints_.end() || request.method() != QHttpServerRequest::Method::Post) {
    return false;
  }
  SandboxRequest form{path, decodeForm(request.body())};
  QJsonObject answer;
  try {
    answer = (*endpoint)(form);
  } catch (const std::exception& error) {
    std::cerr << "sandbox: " << path.toStdString() << ": " << error.what() << std::endl;
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::InternalServerError);
    return true;
  }
  makeResponder(request, socket).write(QJsonDocument(answer));
  return true;
}

void SandboxServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
