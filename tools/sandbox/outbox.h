#pragma once

#include <QString>

// The sandbox's stand-in for mail: every message is one text file in a
// folder of its own (owner-only), named in sending order,
// "0001-<kind>.txt", "0002-<kind>.txt", ... A message reads
//   To: <address as received>
//   Subject: <subject>
//   <blank line>
//   <body>
// and appears whole: it is written under another name first. Single-threaded.
class Outbox {
 public:
  // Creates the folder when it is missing; throws std::runtime_error when it
  // cannot.
  explicit Outbox(QString folder);

  const QString& folder() const { return folder_; }

  // Writes one message; throws std::runtime_error when it cannot.
  void send(const QString& kind, const QString& to, const QString& subject, const QString& body);

 private:
  QString folder_;
  int next_ = 1;
};
