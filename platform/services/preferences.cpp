#include "preferences.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <iostream>

namespace {

constexpr int kFormat = 1;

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
  const QString name = object.value(QStringLiteral("type")).toString();
  const QJsonValue raw = object.value(QStringLiteral("value"));
  if (name == QLatin1String("bool") && raw.isBool()) {
    *type = Preferences::Type::Bool;
    *value = raw.toBool();
  } else if (name == QLatin1String("int") && raw.isString()) {
    // Integers are kept as text: a JSON number holds only 53 bits exactly.
    bool ok = false;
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
  bool damaged = !file.open(QIODevice::ReadOnly);
  QHash<QString, Value> values;
  if (!damaged) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    const QJsonObject root = document.object();
    damaged = error.error != QJsonParseError::NoError || !document.isObject() ||
              root.value(QStringLiteral("format")).toInt() != kFormat ||
              !root.value(QStringLiteral("values")).isObject();
    const QJsonObject stored = root.value(QStringLiteral("values")).toObject();
    for (auto it = stored.begin(); !damaged && it != stored.end(); ++it) {
      Value value{};
      damaged =
          !it.value().isObject() || !parseValue(it.value().toObject(), &value.type, &value.value);
      values.insert(it.key(), value);
    }
  }
  if (!damaged) {
    values_ = std::move(values);
    return;
  }
  // Keep the damaged file for inspection; never let it stop the start-up.
  QString aside = path_ + QStringLiteral(".damaged");
  if (QFileInfo::exists(aside)) {
    aside += QLatin1Char('-') +
             QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
  }
  QFile::rename(path_, aside);
  std::cout << "Preferences: the file " << path_.toStdString() << " is damaged; it was kept as "
            << aside.toStdString() << " and the preferences start empty." << std::endl;
}

bool Preferences::save() const {
  QJsonObject stored;
  for (auto it = values_.begin(); it != values_.end(); ++it) {
    QJsonObject object;
    object.insert(QStringLiteral("type"), QString::fromLatin1(typeName(it->type)));
    switch (it->type) {
      case Type::Bool:
        object.insert(QStringLiteral("value"), it->value.toBool());
        break;
      case Type::Int:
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

  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) {
    return false;
  }
  file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
  return file.commit();
}

QStringList Preferences::getKeys() const {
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

bool Preferences::set(const QString& key, Type type, QVariant value) {
  values_.insert(key, Value{type, std::move(value)});
  return save();
}

bool Preferences::setBool(const QString& key, bool value) {
  return set(key, Type::Bool, value);
}

bool Preferences::setInt(const QString& key, qint64 value) {
  return set(key, Type::Int, value);
}

bool Preferences::setDouble(const QString& key, double value) {
  return set(key, Type::Double, value);
}

bool Preferences::setString(const QString& key, const QString& value) {
  return set(key, Type::String, value);
}

bool Preferences::setStringList(const QString& key, const QStringList& value) {
  return set(key, Type::StringList, value);
}

bool Preferences::remove(const QString& key) {
  if (!values_.remove(key)) {
    return true;
  }
  return save();
}

bool Preferences::clear() {
  values_.clear();
  return save();
}
