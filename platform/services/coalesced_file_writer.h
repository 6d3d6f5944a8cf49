#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <functional>

// Keeps one file in step with a state held in memory, off the UI thread.
// changed() marks the state changed; the file is rewritten as a whole (see
// writeOwnerOnly) in the background, once for all the changes of one turn of
// the event loop and once more for those made while a write was under way.
// The snapshot is taken on the UI thread when a write starts. A failed write
// is reported with its reason and tried again at the next change or flush.
// Destroying the writer flushes. Lives on the UI thread; the store that owns
// it must outlive every stored() wait.
class CoalescedFileWriter : public QObject {
  Q_OBJECT

 public:
  using Snapshot = std::function<QByteArray()>;
  using Reporter = std::function<void(const QString& reason)>;

  CoalescedFileWriter(QString path, Snapshot snapshot);
  ~CoalescedFileWriter() override;

  void changed();
  // Ends when every change made so far has been written (true) or its write
  // has failed (false).
  QCoro::Task<bool> stored();
  // Writes what is pending now, on this thread, after the write under way:
  // the final step before the program ends. False when the file is behind.
  bool flush();

  // Told each failure once (a repeat of the same reason is not told again
  // until a write succeeds); without one, failures are printed.
  void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }
  // Writes attempted so far, failed ones included.
  int writes() const { return writes_; }
  QString lastFailure() const { return lastFailure_; }

 signals:
  void written();

 private:
  void startWrite();
  void finishWrite(quint64 upTo, const QString& failure);

  QString path_;
  Snapshot snapshot_;
  Reporter reporter_;
  QThreadPool pool_;
  QTimer soon_;
  quint64 changes_ = 0;
  quint64 storedUpTo_ = 0;
  quint64 attemptedUpTo_ = 0;
  bool writing_ = false;
  bool flushing_ = false;
  int writes_ = 0;
  QString lastFailure_;
  QString reportedFailure_;
};
