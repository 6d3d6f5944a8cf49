/*
 * Keeps typed settings in a hash in memory and mirrors them to a JSON file. open() builds the
 * object and runs load(), which fills the hash or, for a damaged file, leaves it empty and
 * prepares a one-time notice. The setters go through set(), which updates the hash and tells the
 * writer of the change; the writer calls back into serialize() for the bytes. Each value carries a
 * type tag, which the typed getters check and which travels through the file by way of typeName()
 * and parseValue().
 */
#include "preferences.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "coalesced_file_writer.h"
#include "own_files.h"

namespace {

// Written to the file's root and compared on load: a file with another number, or none, counts as
// damaged, so raising it sets existing files aside unless load() learns to read them.
constexpr int kFormat = 1;

// These names are part of the file format: parseValue() matches them literally, so a name changed
// here alone would make stored files count as damaged.
const char* typeName(Preferences::Type type) {
  switch (type) {
    case Preferences::Type::Bool:
      return "bool";
    case Preferences::Type::Int:
      return "int";
    case Preferences::Type::Double:
      return "double";
    case Preferences::Type::String:
      return "string";
    case Preferences::Type::StringList:
      return "stringList";
  }
  return "";
}

// Parses one stored value; false when it is not of a known shape.
bool parseValue(const QJsonObject& object, Preferences::Type* type, QVariant* value) {
  // The type name and the JSON kind must agree: type "int" with the bare number 5 is refused,
  // while the text "5" is accepted. The outputs are assigned only on the paths that return true.
  const QString name = object.value(QStringLiteral("type")).toString();
  const QJsonValue raw = object.value(QStringLiteral("value"));
  if (name == QLatin1String("bool") && raw.isBool()) {
    *type = Preferences::Type::Bool;
    *value = raw.toBool();
  } else if (name == QLatin1String("int") && raw.isString()) {
    // Integers are kept as text: a JSON number holds only 53 bits exactly.
    bool ok = false;
    // Text that is not a whole number or exceeds 64 bits, such as "9223372036854775808", clears ok
    // and the entry is refused.
    const qint64 number = raw.toString().toLongLong(&ok);
    if (!ok) {
      return false;
    }
    *type = Preferences::Type::Int;
    *value = number;
  } else if (name == QLatin1String("double") && raw.isDouble()) {
    *type = Preferences::Type::Double;
    *value = raw.toDouble();
  } else if (name == QLatin1String("string") && raw.isString()) {
    *type = Preferences::Type::String;
    *value = raw.toString();
  } else if (name == QLatin1String("stringList") && raw.isArray()) {
    QStringList list;
    for (const QJsonValue& item : raw.toArray()) {
      if (!item.isString()) {
        return false;
      }
      list << item.toString();
    }
    *type = Preferences::Type::StringList;
    *value = list;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The writer's callback captures this, which stays valid because the object can be neither copied
// nor moved. writer_ is declared last, so it is destroyed first, while the values that serialize()
// reads still exist.
Preferences::Preferences(QString path)
    : path_(std::move(path)),
      writer_(std::make_unique<CoalescedFileWriter>(path_, [this] { return serialize(); })) {}

Preferences::~Preferences() = default;

std::unique_ptr<Preferences> Preferences::open(const QString& path) {
  std::unique_ptr<Preferences> preferences(new Preferences(path));
  preferences->load();
  return preferences;
}

QString Preferences::defaultPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("preferences.json"));
}

void Preferences::load() {
  QFile file(path_);
  if (!file.exists()) {
    return;
  }
  // Only what was read and does not parse is damage; a file that cannot be
  // read now may be whole, and moving it aside would sign the user out.
  const bool opened = file.open(QIODevice::ReadOnly);
  const QByteArray bytes = opened ? file.readAll() : QByteArray();
  // The error is checked after readAll() as well, because a read that breaks off midway returns
  // the bytes it got and would otherwise look like a damaged file.
  if (!opened || file.error() != QFileDevice::NoError) {
    throw std::runtime_error("The preferences file " + path_.toStdString() + " cannot be read (" +
                             file.errorString().toStdString() + "); it was left as it is.");
  }
  file.close();
  QHash<QString, Value> values;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  const QJsonObject root = document.object();
  // A missing format reads as 0 and so differs from kFormat. An empty file is a parse error and
  // counts as damaged too.
  bool damaged = error.error != QJsonParseError::NoError || !document.isObject() ||
                 root.value(QStringLiteral("format")).toInt() != kFormat ||
                 !root.value(QStringLiteral("values")).isObject();
  const QJsonObject stored = root.value(QStringLiteral("values")).toObject();
  // Entries collect in a local hash and the first bad one ends the loop, so the store takes over
  // either the whole file or nothing.
  for (auto it = stored.begin(); !damaged && it != stored.end(); ++it) {
    Value value{};
    damaged =
        !it.value().isObject() || !parseValue(it.value().toObject(), &value.type, &value.value);
    values.insert(it.key(), value);
  }
  if (!damaged) {
    values_ = std::move(values);
    return;
  }
  // Keep the damaged file for inspection; never let it stop the start-up.
  const QString aside = keepAside(path_);
  std::cout << "Preferences: the file " << path_.toStdString() << " is damaged; it was kept as "
            << aside.toStdString() << " and the preferences start empty." << std::endl;
  damageNotice_ = QStringLiteral(
                      "The saved settings could not be read, so they start afresh and you are "
                      "signed out. The damaged file was kept as %1.")
                      .arg(aside.isEmpty() ? path_ : aside);
}

QString Preferences::takeDamageNotice() {
  return std::exchange(damageNotice_, QString());
}

QByteArray Preferences::serialize() const {
  QJsonObject stored;
  for (auto it = values_.begin(); it != values_.end(); ++it) {
    QJsonObject object;
    object.insert(QStringLiteral("type"), QString::fromLatin1(typeName(it->type)));
    switch (it->type) {
      case Type::Bool:
        object.insert(QStringLiteral("value"), it->value.toBool());
        break;
      case Type::Int:
        // Text keeps all 64 bits: 9007199254740993 as a JSON number would come back as
        // 9007199254740992.
        object.insert(QStringLiteral("value"), QString::number(it->value.toLongLong()));
        break;
      case Type::Double:
        object.insert(QStringLiteral("value"), it->value.toDouble());
        break;
      case Type::String:
        object.insert(QStringLiteral("value"), it->value.toString());
        break;
      case Type::StringList:
        object.insert(QStringLiteral("value"),
                      QJsonArray::fromStringList(it->value.toStringList()));
        break;
    }
    stored.insert(it.key(), object);
  }
  QJsonObject root;
  root.insert(QStringLiteral("format"), kFormat);
  root.insert(QStringLiteral("values"), stored);
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QCoro::Task<bool> Preferences::stored() {
  return writer_->stored();
}

bool Preferences::flush() {
  return writer_->flush();
}

void Preferences::setFailureReporter(std::function<void(const QString& reason)> reporter) {
  writer_->setReporter(std::move(reporter));
}

int Preferences::diskWrites() const {
  return writer_->writes();
}

QStringList Preferences::getKeys() const {
  // QHash has no defined order; sorting gives callers a stable one.
  QStringList keys = values_.keys();
  keys.sort();
  return keys;
}

QVariant Preferences::get(const QString& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? QVariant() : it->value;
}

std::optional<Preferences::Type> Preferences::typeOf(const QString& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::nullopt : std::optional<Type>(it->type);
}

// An absent key yields nullopt, which compares unequal to every type, so one test covers both
// absence and a wrong type. Without it QVariant would convert, and a stored integer 1 would answer
// true.
std::optional<bool> Preferences::getBool(const QString& key) const {
  return typeOf(key) == Type::Bool ? std::optional<bool>(get(key).toBool()) : std::nullopt;
}

std::optional<qint64> Preferences::getInt(const QString& key) const {
  return typeOf(key) == Type::Int ? std::optional<qint64>(get(key).toLongLong()) : std::nullopt;
}

std::optional<double> Preferences::getDouble(const QString& key) const {
  return typeOf(key) == Type::Double ? std::optional<double>(get(key).toDouble()) : std::nullopt;
}

std::optional<QString> Preferences::getString(const QString& key) const {
  return typeOf(key) == Type::String ? std::optional<QString>(get(key).toString()) : std::nullopt;
}

std::optional<QStringList> Preferences::getStringList(const QString& key) const {
  return typeOf(key) == Type::StringList ? std::optional<QStringList>(get(key).toStringList())
                                         : std::nullopt;
}

QString Preferences::textOrEmpty(const QString& key) const {
  return containsKey(key) ? textOf(key) : QString();
}

// A list of "a" and "b" gives "[a, b]". A stored text "null" looks the same as an absent key here;
// containsKey() tells them apart.
QString Preferences::textOf(const QString& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) {
    return QStringLiteral("null");
  }
  switch (it->type) {
    case Type::Bool:
      return it->value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Int:
      return QString::number(it->value.toLongLong());
    case Type::Double:
      return QString::number(it->value.toDouble());
    case Type::String:
      return it->value.toString();
    case Type::StringList:
      return QLatin1Char('[') + it->value.toStringList().join(QStringLiteral(", ")) +
             QLatin1Char(']');
  }
  return QStringLiteral("null");
}

// An existing key is replaced together with its type, so setInt() on a key that held text makes
// getString() answer nothing. The writer is told after the hash has changed, even when the new
// value equals the old.
void Preferences::set(const QString& key, Type type, QVariant value) {
  values_.insert(key, Value{type, std::move(value)});
  writer_->changed();
}

void Preferences::setBool(const QString& key, bool value) {
  set(key, Type::Bool, value);
}

void Preferences::setInt(const QString& key, qint64 value) {
  set(key, Type::Int, value);
}

void Preferences::setDouble(const QString& key, double value) {
  set(key, Type::Double, value);
}

void Preferences::setString(const QString& key, const QString& value) {
  set(key, Type::String, value);
}

void Preferences::setStringList(const QString& key, const QStringList& value) {
  set(key, Type::StringList, value);
}

void Preferences::remove(const QString& key) {
  // An unknown key changes nothing, so it asks for no write.
  if (values_.remove(key)) {
    writer_->changed();
  }
}

void Preferences::clear() {
  values_.clear();
  writer_->changed();
}
