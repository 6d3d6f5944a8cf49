#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

// The persistent key-value settings store.
//
// Typed values (bool, integer, double, text, text list) kept in one JSON file,
// rewritten atomically on every change. A damaged file is moved aside, a notice
// is printed, and the store starts empty. Owned by MyService for the process;
// UI thread only.
class Preferences {
 public:
  enum class Type { Bool, Int, Double, String, StringList };

  // Opens the store kept in `path` (created on the first write).
  static std::unique_ptr<Preferences> open(const QString& path);
  // The file in the user's application-data folder.
  static QString defaultPath();

  QString path() const { return path_; }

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

  // Each write returns whether the file was written.
  bool setBool(const QString& key, bool value);
  bool setInt(const QString& key, qint64 value);
  bool setDouble(const QString& key, double value);
  bool setString(const QString& key, const QString& value);
  bool setStringList(const QString& key, const QStringList& value);
  bool remove(const QString& key);
  bool clear();

 private:
  struct Value {
    Type type;
    QVariant value;
  };

  explicit Preferences(QString path) : path_(std::move(path)) {}
  void load();
  bool set(const QString& key, Type type, QVariant value);
  bool save() const;

  QString path_;
  QHash<QString, Value> values_;
};
