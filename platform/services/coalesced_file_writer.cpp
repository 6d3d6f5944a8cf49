/*
 * Counts changes and compares the count with how far writes have got, so a burst of changes costs
 * one write. changed() arms a zero-interval timer, startWrite() takes the snapshot and hands it to
 * a one-thread pool, and finishWrite() records the outcome on the UI thread and wakes the waits in
 * stored(). flush() does the remaining work without returning to the event loop.
 */
#include "coalesced_file_writer.h"

#include <qcoro/qcorosignal.h>

#include <QCoreApplication>
#include <iostream>

#include "own_files.h"

CoalescedFileWriter::CoalescedFileWriter(QString path, Snapshot snapshot)
    : path_(std::move(path)), snapshot_(std::move(snapshot)) {
  pool_.setMaxThreadCount(1);
  soon_.setSingleShot(true);
  soon_.setInterval(0);
  connect(&soon_, &QTimer::timeout, this, &CoalescedFileWriter::startWrite);
}

CoalescedFileWriter::~CoalescedFileWriter() {
  flush();
}

void CoalescedFileWriter::changed() {
  ++changes_;
  if (!writing_ && !soon_.isActive()) {
    soon_.start();
  }
}

QCoro::Task<bool> CoalescedFileWriter::stored() {
  const quint64 wanted = changes_;
  // A failed write moves attemptedUpTo_ but not storedUpTo_: if the first write, up to 3, fails, a
  // wait for 3 ends with 0 stored and gives false.
  while (storedUpTo_ < wanted && attemptedUpTo_ < wanted) {
    co_await qCoro(this, &CoalescedFileWriter::written);
  }
  co_return storedUpTo_ >= wanted;
}

void CoalescedFileWriter::startWrite() {
  if (writing_ || flushing_ || storedUpTo_ == changes_) {
    return;
  }
  writing_ = true;
  const quint64 upTo = changes_;
  const QByteArray bytes = snapshot_();
  const QString path = path_;
  pool_.start([this, path, bytes, upTo] {
    const QString failure = writeOwnerOnly(path, bytes);
    // Back on the UI thread; flush() and the destructor wait for this job first.
    QMetaObject::invokeMethod(
        this, [this, upTo, failure] { finishWrite(upTo, failure); }, Qt::QueuedConnection);
  });
}

void CoalescedFileWriter::finishWrite(quint64 upTo, const QString& failure) {
  writing_ = false;
  ++writes_;
  attemptedUpTo_ = qMax(attemptedUpTo_, upTo);
  lastFailure_ = failure;
  if (failure.isEmpty()) {
    storedUpTo_ = qMax(storedUpTo_, upTo);
    reportedFailure_.clear();
  } else if (failure != reportedFailure_) {
    reportedFailure_ = failure;
    if (reporter_) {
      reporter_(failure);
    } else {
      std::cout << "Cannot write " << path_.toStdString() << ": " << failure.toStdString()
                << std::endl;
    }
  }
  emit written();
  // changed() arms no timer during a write, so later changes are picked up here: with upTo 3 and
  // changes_ at 5, one more write covers both.
  if (changes_ > upTo) {
    startWrite();
  }
}

bool CoalescedFileWriter::flush() {
  // Keeps finishWrite() from starting another background job, which nothing here would wait for.
  flushing_ = true;
  soon_.stop();
  pool_.waitForDone();
  // The finished job's report waits in the event queue: take it now.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  if (storedUpTo_ < changes_) {
    writing_ = true;
    const quint64 upTo = changes_;
    finishWrite(upTo, writeOwnerOnly(path_, snapshot_()));
  }
  flushing_ = false;
  return storedUpTo_ == changes_;
}
