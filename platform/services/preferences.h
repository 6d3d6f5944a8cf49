#pragma once

#include <qcoro/qcorotask.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class CoalescedFileWriter;

// The persistent key-value settings store.
//
// Typed values (bool, integer, double, text, text list) kept in one JSON file
// for the owner only (0600, new folders 0700). Reads and writes answer from
// memory at once; the file follows in the background, once for a burst of
// changes (CoalescedFileWriter), and flush() writes what is left when the
// program ends. A file that does not parse is moved aside, a notice is
// printed, and the store starts empty. Owned by MyService for the process;
// UI thread only.
class Preferences {
 public:
  enum class Type { Bool, Int, Double, String, StringList };

  // Opens the store kept in `path` (created on the first write). A file that
  // exists but cannot be read (held by another program, no permission) is not
  // damage: it is left as it is and open throws std::runtime_error with the
  // reason.
  static std::unique_ptr<Preferences> open(const QString& path);
  ~Preferences();
  // The file in the user's application-data folder.
  static QString defaultPath();

  QString path() const { return path_; }

  // What the user is to be told once when the file was damaged at open (its
  // values lost, the user signed out); empty otherwise and after the first
  // call.
  QString takeDamageNotice();

  bool containsKey(const QString& key) const { return values_.contains(key); }
  QStringList getKeys() const;
  // The value as stored, or an invalid QVariant.
  QVariant get(const QString& key) const;
  std::optional<Type> typeOf(const QString& key) const;

  // Each getter answers nothing when the key is absent or holds another type.
  std::optional<bool> getBool(const QString& key) const;
  std::optional<qint64> getInt(const QString& key) const;
  std::optional<double> getDouble(const QString& key) const;
  std::optional<QString> getString(const QString& key) const;
  std::optional<QStringList> getStringList(const QString& key) const;

  // The value converted to text; an absent key gives "null".
  QString textOf(const QString& key) const;
  // The same, but an absent key gives an empty text.
  QString textOrEmpty(const QString& key) const;

  // Each write takes effect in memory at once; the file follows.
  void setBool(const QString& key, bool value);
  void setInt(const QString& key, qint64 value);
  void setDouble(const QString& key, double value);
  void setString(const QString& key, const QString& value);
  void setStringList(const QString& key, const QStringList& value);
  void remove(const QString& key);
  void clear();

  // Ends when every write so far is in the file (true) or failed (false).
  QCoro::Task<bool> stored();
  // Writes what is pending now and waits for it: the last step before the
  // program ends. False when the file could not be brought up to date.
  bool flush();
  // Told the reason of each failed write (full disk, no permission).
  void setFailureReporter(std::function<void(const QString& reason)> reporter);
  // File writes so far, failed ones included.
  int diskWrites() const;

 private:
  struct Value {
    Type type;
    QVariant value;
  };

  explicit Preferences(QString path);
  void load();
  void set(const QString& key, Type type, QVariant value);
  QByteArray serialize() const;

  QString path_;
  QString damageNotice_;
  QHash<QString, Value> values_;
  std::unique_ptr<CoalescedFileWriter> writer_;
};
