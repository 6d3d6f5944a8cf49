#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <deque>

#include "gate.h"

// A scripted HTTP/1.1 backend on 127.0.0.1 and a free port, for tests and
// benchmarks. Answers are scripted per path (status, body, delay, or a stall,
// a dropped connection, a server that stops reading); every request is
// recorded with its method, path, headers, raw body and, for multipart
// bodies, its parts. Built on QTcpServer rather than QHttpServer, which always
// reads whole bodies into memory and cannot stop reading or drop a connection
// on cue. Each connection answers one request and closes. UI thread only;
// stalled connections are cut when the backend goes.
class FakeBackend : public QObject {
  Q_OBJECT

 public:
  enum class Behaviour {
    answer,            // answer after `delayMs`
    stall,             // read the request, never answer
    drop,              // read the request, then cut the connection
    stallReading,      // read the head only, then stop reading
    headersThenStall,  // send the status and headers, then nothing more
    trickle,           // send the body in `chunks` pieces, `chunkGapMs` apart
    cutBody,           // announce the whole body, send half of it, cut the connection
    generated,         // send `generatedBytes` bytes as the client reads them, `body`
                       // first and made-up ones after it, announced
                       // (`announceLength`) or not, never held whole
  };

  struct Answer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    int delayMs = 0;
    Behaviour behaviour = Behaviour::answer;
    int chunks = 1;
    int chunkGapMs = 0;
    qint64 generatedBytes = 0;
    bool announceLength = false;
    // False: no Content-Length, the body ends when the connection closes.
    bool sendLength = true;
    // When set, the answer waits (after `delayMs`) until the gate opens: a
    // late answer that comes when the test says, however slow the machine.
    QPointer<Gate> gate{};
  };

  struct Part {
    QString name;
    QString fileName;  // empty for a plain field
    QByteArray contentType;
    QByteArray data;
    bool isFile() const { return !fileName.isEmpty(); }
  };

  struct Request {
    QByteArray method;
    QString path;  // without the query
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;      // empty when bodies are not recorded
    qint64 bodySize = 0;  // bytes received
    QList<Part> parts;    // multipart bodies only

    // Case-insensitive; empty when absent.
    QByteArray header(const QByteArray& name) const;
    // A form-encoded body, decoded, in order.
    QList<QPair<QString, QString>> formFields() const;
  };

  FakeBackend();
  ~FakeBackend() override;

  quint16 port() const { return server_.serverPort(); }
  // "http://127.0.0.1:PORT", for DeploymentSettings::setApiBase.
  QString baseUrl() const;

  // The standing answer of a path; a path without one answers 404.
  void answer(const QString& path, Answer answer);
  void answerJson(const QString& path, const QJsonValue& json, int status = 200);
  void answerStatus(const QString& path, int status, const QByteArray& body = {});
  void stall(const QString& path);
  void drop(const QString& path);
  void stallReading(const QString& path);
  // One-time answers, used in order before the standing one.
  void enqueue(const QString& path, Answer answer);

  // When false, bodies are counted but not kept nor parsed (large uploads).
  void setRecordBodies(bool record) { recordBodies_ = record; }
  // When true, connections are accepted and then neither read nor answered:
  // a client waits in its connect phase (a TLS handshake never ends).
  void setSilent(bool silent) { silent_ = silent; }

  // Whether a connection is still being read or answered. Connections that
  // the script stalls do not count; a client that hangs up ends its own. A
  // test waits for this before the backend goes: cutting an answer under way
  // makes the client retry on the closed port and fail into the next test.
  bool busy() const { return busy_ > 0; }

  const QList<Request>& requests() const { return requests_; }
  QList<Request> requestsTo(const QString& path) const;
  void clearRequests() { requests_.clear(); }

 signals:
  void requestReceived();

 private:
  friend class FakeConnection;
  Answer answerFor(const QString& path);
  void record(Request request);

  QTcpServer server_;
  QHash<QString, Answer> standing_;
  QHash<QString, std::deque<Answer>> once_;
  QList<Request> requests_;
  bool recordBodies_ = true;
  bool silent_ = false;
  int busy_ = 0;
};

// The parts of a multipart/form-data body with that content type.
QList<FakeBackend::Part> parseMultipart(const QByteArray& contentType, const QByteArray& body);
