#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class JsonObjectView;
class JsonListView;
class ParsedJson;

// Read-only views of the values of a JSON document, with the accessors of QJsonValue,
// QJsonObject and QJsonArray, for the records' fromJson. A view reads either an answer parsed
// by ParsedJson, in place (no value is copied until asked for), or a Qt value, of which it
// holds a copy (tests and the few small documents made here).
//
// Whatever it reads, a view gives what Qt gives for the same text parsed by QJsonDocument: of
// a key written twice the last value; members in QJsonObject's order (by key, each key once);
// a number is an integer when it is whole and within 64 bits, a double otherwise (1.0 is the
// integer 1, 18446744073709551615 a double).
//
// A view of a parsed answer lives no longer than its ParsedJson. A view (and the views made
// from it) is read by one thread at a time; different views of one document may be read by
// different threads at once.

namespace json_detail {
// The parsed value a view reads, in the parser's own form (kept opaque here, so that this
// header does not carry the parser's).
struct Parsed {
  alignas(void*) unsigned char bytes[2 * sizeof(void*)];
};
}  // namespace json_detail

// One value: null, a boolean, a number, a text, a list, an object, or undefined (the value of a
// missing member or of a list's index past its end).
class JsonView {
 public:
  JsonView() = default;  // undefined
  // NOLINTBEGIN: implicit by design, as Qt's values convert
  JsonView(const QJsonValue& value);
  JsonView(const JsonObjectView& object);
  JsonView(const JsonListView& list);
  // NOLINTEND

  QJsonValue::Type type() const;
  bool isNull() const { return type() == QJsonValue::Null; }
  bool isUndefined() const { return type() == QJsonValue::Undefined; }
  bool isBool() const { return type() == QJsonValue::Bool; }
  bool isDouble() const { return type() == QJsonValue::Double; }  // any number
  bool isString() const { return type() == QJsonValue::String; }
  bool isArray() const { return type() == QJsonValue::Array; }
  bool isObject() const { return type() == QJsonValue::Object; }
  // A number that is whole and within 64 bits (QJsonValue's integers).
  bool isInteger() const;

  bool toBool(bool defaultValue = false) const;
  int toInt(int defaultValue = 0) const;
  qint64 toInteger(qint64 defaultValue = 0) const;
  double toDouble(double defaultValue = 0) const;
  QString toString() const;
  QString toString(const QString& defaultValue) const;
  // The text as UTF-8 bytes (empty for any other value). A parsed text is UTF-8 already.
  std::string toStdString() const;
  JsonObjectView toObject() const;  // an empty object for any other value
  JsonListView toArray() const;     // an empty list for any other value
  QVariant toVariant() const;       // as QJsonValue::toVariant
  QJsonValue toJsonValue() const;   // a copy as Qt's own value

  // A member of an object (undefined for any other value) and an element of a list.
  JsonView operator[](const char* key) const;
  JsonView operator[](QLatin1String key) const;
  JsonView operator[](const QString& key) const;
  JsonView operator[](qsizetype index) const;
  JsonView operator[](int index) const { return (*this)[static_cast<qsizetype>(index)]; }

 private:
  friend class JsonObjectView;
  friend class JsonListView;
  friend class ParsedJson;
  static JsonView ofParsed(const json_detail::Parsed& parsed);
  const QJsonValue& qt() const;

  enum class From : unsigned char { nothing, parsed, qt };
  From from_ = From::nothing;
  json_detail::Parsed parsed_{};
  // Only for a view of Qt's value: a view of the parse costs no call into Qt.
  std::optional<QJsonValue> qt_;
};

// An object. Looking a key up costs about the same whatever the number of members: a parsed
// object with more than a few is indexed once, at its first lookup (in the view itself, up to
// kInlineMembers members, so that the rows of a list cost no allocation for it).
class JsonObjectView {
 public:
  JsonObjectView();                           // empty
  JsonObjectView(const QJsonObject& object);  // NOLINT: implicit by design
  // As QJsonObject's: a view of the object of these members.
  JsonObjectView(std::initializer_list<QPair<QString, QJsonValue>> members)
      : qt_(QJsonObject(members)) {}
  ~JsonObjectView();
  JsonObjectView(const JsonObjectView&);
  JsonObjectView& operator=(const JsonObjectView&);

  JsonView value(const char* key) const;  // UTF-8
  JsonView value(QLatin1String key) const;
  JsonView value(const QString& key) const;
  JsonView operator[](const char* key) const { return value(key); }
  JsonView operator[](QLatin1String key) const { return value(key); }
  JsonView operator[](const QString& key) const { return value(key); }
  bool contains(const char* key) const { return !value(key).isUndefined(); }
  bool contains(QLatin1String key) const { return !value(key).isUndefined(); }
  bool contains(const QString& key) const { return !value(key).isUndefined(); }

  bool isEmpty() const;
  qsizetype size() const;  // keys, each once
  QStringList keys() const;
  QJsonObject toJsonObject() const;
  QVariantMap toVariantMap() const;  // as QJsonObject::toVariantMap

  // The members in QJsonObject's order.
  class const_iterator {
   public:
    QString key() const;
    JsonView value() const;
    JsonView operator*() const { return value(); }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }
    bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

   private:
    friend class JsonObjectView;
    const_iterator(const JsonObjectView* object, qsizetype index)
        : object_(object), index_(index) {}
    const JsonObjectView* object_;
    qsizetype index_;
  };
  const_iterator begin() const;
  const_iterator end() const;
  const_iterator constBegin() const { return begin(); }
  const_iterator constEnd() const { return end(); }

 private:
  friend class JsonView;
  struct Index;
  struct Members;
  // A member indexed in the view; plain, so that a view costs nothing to make.
  struct Entry {
    const char* key;
    std::uint32_t size;
    json_detail::Parsed value;
  };
  static constexpr int kInlineMembers = 24;
  static constexpr int kInlineTable = 64;  // a power of two, above twice kInlineMembers
  static constexpr int kNotIndexed = -1;
  static constexpr int kIndexedApart = -2;

  JsonView find(std::string_view key) const;
  void indexInline() const;
  const Members& members() const;
  const QJsonObject& qt() const;

  bool parsed_ = false;
  json_detail::Parsed element_{};  // the object as a value
  json_detail::Parsed object_{};
  std::optional<QJsonObject> qt_;
  mutable int indexed_ = kNotIndexed;  // members in entries_, or how they are indexed
  mutable Entry entries_[kInlineMembers];
  mutable std::int8_t table_[kInlineTable];     // places in entries_; -1 is free
  mutable std::shared_ptr<const Index> index_;  // past kInlineMembers members
  mutable std::shared_ptr<const Members> members_;
};

// A list.
class JsonListView {
 public:
  JsonListView() = default;              // empty
  JsonListView(const QJsonArray& list);  // NOLINT: implicit by design

  qsizetype size() const;
  bool isEmpty() const { return size() == 0; }
  // Undefined past the end. Reading the elements in turn costs one step each; one taken out of
  // turn costs a walk from the start the first time (then the positions are kept).
  JsonView at(qsizetype index) const;
  JsonView operator[](qsizetype index) const { return at(index); }
  JsonView first() const { return at(0); }
  QJsonArray toJsonArray() const;

  // The elements in order, one step each.
  class const_iterator {
   public:
    JsonView operator*() const;
    const_iterator& operator++();
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }
    bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

   private:
    friend class JsonListView;
    const_iterator(const JsonListView* list, qsizetype index, json_detail::Parsed at)
        : list_(list), index_(index), at_(at) {}
    const JsonListView* list_;
    qsizetype index_;
    json_detail::Parsed at_;  // the parser's iterator, for a parsed list
  };
  const_iterator begin() const;
  const_iterator end() const;

 private:
  friend class JsonView;
  struct Positions;

  const QJsonArray& qt() const;

  bool parsed_ = false;
  json_detail::Parsed element_{};  // the list as a value
  json_detail::Parsed list_{};
  std::optional<QJsonArray> qt_;
  mutable std::shared_ptr<const Positions> positions_;
};
