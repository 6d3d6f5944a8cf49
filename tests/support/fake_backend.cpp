/*
 * Plays an HTTP server for tests from scripts kept per path. Each accepted socket goes to a
 * connection object of its own, which gathers the head, picks the answer for the path, counts the
 * body in and has the backend record the request before it acts the answer out. The answer is
 * picked as soon as the head is complete, so a script must be in place before the request is sent.
 * Connections share the backend's busy count, which each one gives back once, when it closes or
 * stalls.
 */
#include "fake_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {

QByteArray reasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// The value of `key="..."` or `key=...` in a header such as Content-Disposition.
QByteArray parameter(const QByteArray& header, const QByteArray& key) {
  // The key must start a trimmed piece, so in form-data; name="doc"; filename="a.txt" the key name
  // gives doc and never matches inside filename.
  for (QByteArray piece : header.split(';')) {
    piece = piece.trimmed();
    if (!piece.startsWith(key + '=')) {
      continue;
    }
    QByteArray value = piece.mid(key.size() + 1);
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
      value = value.mid(1, value.size() - 2);
    }
    return value;
  }
  return {};
}

}  // namespace

// One accepted connection: reads one request, then does what its script says.
class FakeConnection : public QObject {
 public:
  FakeConnection(FakeBackend* backend, QTcpSocket* socket)
      : QObject(backend), backend_(backend), socket_(socket) {
    // The server owned the socket until now; owned by the connection, it goes when deleteLater
    // takes the connection.
    socket_->setParent(this);
    ++backend_->busy_;
    connect(socket_, &QTcpSocket::readyRead, this, &FakeConnection::onReadyRead);
    connect(socket_, &QTcpSocket::disconnected, this, &FakeConnection::settle);
    // Deferred, because the signal can come from an abort() inside one of the connection's own
    // methods, which still has to return.
    connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
  }

 private:
  // The connection owes nothing more: closed, or left stalled by its script.
  void settle() {
    // A drop settles twice, once through the disconnected signal of abort() and once directly; the
    // flag lets the shared count go down only once.
    if (busy_) {
      busy_ = false;
      --backend_->busy_;
    }
  }

  void onReadyRead() {
    if (stopped_) {
      return;
    }
    const QByteArray chunk = socket_->readAll();
    if (!headRead_) {
      head_ += chunk;
      const qsizetype end = head_.indexOf("\r\n\r\n");
      if (end < 0) {
        return;
      }
      // What follows the blank line in the same chunk is already body and must be counted, or the
      // request would never be complete.
      const QByteArray rest = head_.mid(end + 4);
      head_.truncate(end);
      parseHead();
      headRead_ = true;
      // Picked before the body is read, because stallReading has to act now. This also uses up a
      // queued answer.
      answer_ = backend_->answerFor(request_.path);
      if (answer_.behaviour == FakeBackend::Behaviour::stallReading) {
        stopped_ = true;
        // A one-byte buffer makes the socket leave the rest in the kernel.
        socket_->setReadBufferSize(1);
        backend_->record(request_);
        settle();
        return;
      }
      take(rest);
    } else {
      take(chunk);
    }
    // Without a Content-Length expected_ is 0 and the request is complete with its head.
    if (headRead_ && request_.bodySize >= expected_) {
      complete();
    }
  }

  void parseHead() {
    const QList<QByteArray> lines = head_.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request_.method = first.value(0);
    request_.path = QUrl(QString::fromUtf8(first.value(1))).path();
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QByteArray line = lines[i].trimmed();
      const qsizetype colon = line.indexOf(':');
      if (colon > 0) {
        request_.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
      }
    }
    expected_ = request_.header("Content-Length").toLongLong();
  }

  // Bytes beyond the announced length are left out: with 10 announced and 8 counted, a chunk of 5
  // adds 2. The size is counted even when the bytes are not kept.
  void take(const QByteArray& bytes) {
    const QByteArray used = bytes.left(expected_ - request_.bodySize);
    request_.bodySize += used.size();
    if (backend_->recordBodies_) {
      request_.body += used;
    }
  }

  void complete() {
    stopped_ = true;
    if (backend_->recordBodies_ &&
        request_.header("Content-Type").startsWith("multipart/form-data")) {
      request_.parts = parseMultipart(request_.header("Content-Type"), request_.body);
    }
    const bool head = request_.method == "HEAD";
    // Done before any part of the answer is sent, so a slot connected directly to requestReceived
    // runs ahead of the reply.
    backend_->record(request_);
    switch (answer_.behaviour) {
      case FakeBackend::Behaviour::stall:
      case FakeBackend::Behaviour::stallReading:
        settle();
        return;
      case FakeBackend::Behaviour::drop:
        socket_->abort();
        settle();
        return;
      default:
        break;
    }
    QPointer<FakeConnection> self(this);
    // Even without a delay the answer leaves from the event loop, after the readyRead handler has
    // returned. A client that hangs up meanwhile deletes the connection, which the guarded pointer
    // shows.
    QTimer::singleShot(answer_.delayMs, this, [self, head] {
      if (!self) {
        return;
      }
      Gate* gate = self->answer_.gate;
      if (!gate) {
        self->respond(head);
        return;
      }
      // A gate that goes unopened (a failed test) lets the answer go too.
      const auto release = [self, head] {
        // A gate can open and later be destroyed while the connection is still there, and both
        // signals lead here; the flag keeps the second from sending the answer again.
        if (self && !self->released_) {
          self->released_ = true;
          self->respond(head);
        }
      };
      connect(gate, &Gate::opened, self, release);
      connect(gate, &QObject::destroyed, self, release);
    });
  }

  void respond(bool head) {
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(answer_.status) + ' ' + reasonOf(answer_.status) + "\r\n";
    out += "Content-Type: " + answer_.contentType + "\r\n";
    const bool generated = answer_.behaviour == FakeBackend::Behaviour::generated;
    // A generated answer announces generatedBytes, as its body is only the opening; the others
    // announce the body's size.
    if (generated ? answer_.announceLength : answer_.sendLength) {
      const qint64 length = generated ? answer_.generatedBytes : answer_.body.size();
      out += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    out += "Connection: close\r\n\r\n";
    socket_->write(out);
    if (head) {
      socket_->disconnectFromHost();
      return;
    }
    switch (answer_.behaviour) {
      case FakeBackend::Behaviour::headersThenStall:
        // The socket stays open with nothing left to send, so a test waiting on busy() must not
        // wait for it.
        settle();
        return;
      case FakeBackend::Behaviour::cutBody:
        socket_->write(answer_.body.left(answer_.body.size() / 2));
        // abort() throws away what is still buffered, so the half has to be handed to the system
        // first. Of a body of 10 bytes, 10 are announced and 5 written.
        socket_->flush();
        socket_->abort();
        settle();
        return;
      case FakeBackend::Behaviour::trickle:
        sendPiece(0);
        return;
      case FakeBackend::Behaviour::generated:
        connect(socket_, &QTcpSocket::bytesWritten, this, &FakeConnection::sendGenerated);
        sendGenerated();
        return;
      default:
        socket_->write(answer_.body);
        socket_->disconnectFromHost();
        return;
    }
  }

  // Piece `index` of the body now, the next one `chunkGapMs` later.
  void sendPiece(int index) {
    const int chunks = qMax(1, answer_.chunks);
    // Rounded up, so the pieces cover the whole body: 10 bytes in 4 chunks go as 3, 3, 3 and 1.
    // With few bytes for many chunks the last ones can be empty.
    const qsizetype size = (answer_.body.size() + chunks - 1) / chunks;
    socket_->write(answer_.body.mid(index * size, size));
    if (index + 1 >= chunks) {
      socket_->disconnectFromHost();
      return;
    }
    QPointer<FakeConnection> self(this);
    QTimer::singleShot(answer_.chunkGapMs, this, [self, index] {
      if (self) {
        self->sendPiece(index + 1);
      }
    });
  }

  // Tops the socket up with made-up bytes, a little ahead of the client.
  void sendGenerated() {
    static const QByteArray block = [] {
      QByteArray rows;
      while (rows.size() < 256 * 1024) {
        rows += R"({"id":1,"name":"a row of a very large answer"},)";
      }
      return rows;
    }();
    // Stops once 1 MiB waits in the socket and goes on at the next bytesWritten, so a client that
    // reads slowly does not make the buffer grow with the answer.
    while (generatedSent_ < answer_.generatedBytes && socket_->bytesToWrite() < 1024 * 1024) {
      // The scripted body comes first: the start of a file of some kind.
      const bool opening = generatedSent_ < answer_.body.size();
      const char* bytes = opening ? answer_.body.constData() + generatedSent_ : block.constData();
      const qint64 available = opening ? answer_.body.size() - generatedSent_ : block.size();
      const qint64 size = qMin<qint64>(available, answer_.generatedBytes - generatedSent_);
      socket_->write(bytes, size);
      generatedSent_ += size;
    }
    if (generatedSent_ >= answer_.generatedBytes && socket_->bytesToWrite() == 0) {
      socket_->disconnectFromHost();
    }
  }

  FakeBackend* backend_;
  QTcpSocket* socket_;
  qint64 generatedSent_ = 0;
  QByteArray head_;
  bool headRead_ = false;
  bool stopped_ = false;
  bool released_ = false;  // a held answer has gone
  bool busy_ = true;
  qint64 expected_ = 0;
  FakeBackend::Request request_;
  FakeBackend::Answer answer_;
};

FakeBackend::FakeBackend() {
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      // Looked at when the connection is accepted: a later setSilent leaves open connections as
      // they are. A silent one gets no FakeConnection and so does not count as busy.
      if (silent_) {
        // Kept open, never read: cut when the backend goes.
        socket->setParent(this);
        continue;
      }
      new FakeConnection(this, socket);
    }
  });
  if (!server_.listen(QHostAddress::LocalHost, 0)) {
    qFatal("FakeBackend cannot listen: %s", qPrintable(server_.errorString()));
  }
}

FakeBackend::~FakeBackend() {
  server_.close();
  // Cut stalled connections now, before their sockets outlive the script.
  for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
    // Aborting a live connection makes it settle, which writes to busy_. Here the members still
    // exist, whereas the child objects are deleted only after them.
    socket->abort();
  }
}

QString FakeBackend::baseUrl() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void FakeBackend::answer(const QString& path, Answer answer) {
  standing_.insert(path, std::move(answer));
}

void FakeBackend::answerJson(const QString& path, const QJsonValue& json, int status) {
  QJsonDocument document =
      json.isArray() ? QJsonDocument(json.toArray()) : QJsonDocument(json.toObject());
  Answer scripted;
  scripted.status = status;
  scripted.body = document.toJson(QJsonDocument::Compact);
  answer(path, scripted);
}

void FakeBackend::answerStatus(const QString& path, int status, const QByteArray& body) {
  Answer scripted;
  scripted.status = status;
  scripted.body = body;
  answer(path, scripted);
}

void FakeBackend::stall(const QString& path) {
  Answer scripted;
  scripted.behaviour = Behaviour::stall;
  answer(path, scripted);
}

void FakeBackend::drop(const QString& path) {
  Answer scripted;
  scripted.behaviour = Behaviour::drop;
  answer(path, scripted);
}

void FakeBackend::stallReading(const QString& path) {
  Answer scripted;
  scripted.behaviour = Behaviour::stallReading;
  answer(path, scripted);
}

void FakeBackend::enqueue(const QString& path, Answer answer) {
  once_[path].push_back(std::move(answer));
}

// Queued answers are used up first, one per request: with a 500 queued and a standing 200, the
// first request gets 500 and the next 200.
FakeBackend::Answer FakeBackend::answerFor(const QString& path) {
  auto queued = once_.find(path);
  if (queued != once_.end() && !queued->empty()) {
    Answer next = queued->front();
    queued->pop_front();
    return next;
  }
  if (auto it = standing_.constFind(path); it != standing_.constEnd()) {
    return *it;
  }
  Answer missing;
  missing.status = 404;
  missing.body = "Not Found";
  missing.contentType = "text/plain";
  return missing;
}

void FakeBackend::record(Request request) {
  requests_.append(std::move(request));
  emit requestReceived();
}

QList<FakeBackend::Request> FakeBackend::requestsTo(const QString& path) const {
  QList<Request> matching;
  for (const Request& request : requests_) {
    if (request.path == path) {
      matching.append(request);
    }
  }
  return matching;
}

QByteArray FakeBackend::Request::header(const QByteArray& name) const {
  for (const auto& header : headers) {
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
      return header.second;
    }
  }
  return {};
}

QList<QPair<QString, QString>> FakeBackend::Request::formFields() const {
  QList<QPair<QString, QString>> fields;
  for (const QByteArray& piece : body.split('&')) {
    if (piece.isEmpty()) {
      continue;
    }
    const qsizetype equals = piece.indexOf('=');
    auto decode = [](QByteArray text) {
      // A plus turns into a space before the escapes are decoded, so a=1+2 gives 1 2 while an
      // escaped %2B stays a plus.
      return QString::fromUtf8(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
    };
    fields.append({decode(piece.left(equals < 0 ? piece.size() : equals)),
                   equals < 0 ? QString() : decode(piece.mid(equals + 1))});
  }
  return fields;
}

QList<FakeBackend::Part> parseMultipart(const QByteArray& contentType, const QByteArray& body) {
  QList<FakeBackend::Part> parts;
  const QByteArray boundary = parameter(contentType, "boundary");
  if (boundary.isEmpty()) {
    return parts;
  }
  const QByteArray delimiter = "--" + boundary;
  qsizetype at = body.indexOf(delimiter);
  while (at >= 0) {
    at += delimiter.size();
    if (body.mid(at, 2) == "--") {
      break;  // the closing delimiter
    }
    at += 2;  // the line break after the delimiter
    // The line break before a delimiter belongs to the delimiter, not to the data. A part with no
    // delimiter after it is cut short and is left out.
    const qsizetype next = body.indexOf("\r\n" + delimiter, at);
    if (next < 0) {
      break;
    }
    const QByteArray raw = body.mid(at, next - at);
    const qsizetype split = raw.indexOf("\r\n\r\n");
    FakeBackend::Part part;
    for (const QByteArray& line : raw.left(split).split('\n')) {
      const QByteArray header = line.trimmed();
      if (header.toLower().startsWith("content-disposition:")) {
        part.name = QString::fromUtf8(parameter(header, "name"));
        part.fileName = QString::fromUtf8(parameter(header, "filename"));
      } else if (header.toLower().startsWith("content-type:")) {
        part.contentType = header.mid(13).trimmed();
      }
    }
    part.data = split < 0 ? QByteArray() : raw.mid(split + 4);
    parts.append(part);
    // Past the line break, so that the next round starts on the delimiter itself.
    at = next + 2;
  }
  return parts;
}
