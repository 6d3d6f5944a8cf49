#include "control/json_view.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

using json_detail::Parsed;
namespace dom = simdjson::dom;

namespace {

template <class T>
Parsed wrap(const T& value) {
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(Parsed::bytes));
  Parsed parsed{};
  std::memcpy(parsed.bytes, &value, sizeof(T));
  return parsed;
}

template <class T>
T unwrap(const Parsed& parsed) {
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(Parsed::bytes));
  T value;
  std::memcpy(static_cast<void*>(&value), parsed.bytes, sizeof(T));
  return value;
}

dom::element elementOf(const Parsed& parsed) {
  return unwrap<dom::element>(parsed);
}

// QJsonValue's integers: a whole number within 64 bits, whatever way it was written. Qt keeps
// such a double as an integer (and so loses the sign of -0.0).
bool wholeInteger(double value, qint64* integer) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (!(value >= -kTwoTo63) || !(value < kTwoTo63)) {
    return false;
  }
  const auto whole = static_cast<qint64>(value);
  if (static_cast<double>(whole) != value) {
    return false;
  }
  *integer = whole;
  return true;
}

// A parsed number as Qt holds it: an integer, or else a double.
struct Number {
  bool integer = false;
  qint64 whole = 0;
  double real = 0;
};

Number numberOf(dom::element element) {
  Number number;
  switch (element.type()) {
    case dom::element_type::INT64:
      number.integer = true;
      number.whole = element.get_int64().value_unsafe();
      number.real = static_cast<double>(number.whole);
      break;
    case dom::element_type::UINT64:
      // Only past the range of qint64 is a number unsigned here: Qt reads it as a double.
      number.real = static_cast<double>(element.get_uint64().value_unsafe());
      break;
    default:
      number.real = element.get_double().value_unsafe();
      if (wholeInteger(number.real, &number.whole)) {
        number.integer = true;
        number.real = static_cast<double>(number.whole);
      }
      break;
  }
  return number;
}

QJsonValue::Type typeOf(dom::element element) {
  switch (element.type()) {
    case dom::element_type::ARRAY:
      return QJsonValue::Array;
    case dom::element_type::OBJECT:
      return QJsonValue::Object;
    case dom::element_type::INT64:
    case dom::element_type::UINT64:
    case dom::element_type::DOUBLE:
      return QJsonValue::Double;
    case dom::element_type::STRING:
      return QJsonValue::String;
    case dom::element_type::BOOL:
      return QJsonValue::Bool;
    case dom::element_type::NULL_VALUE:
      return QJsonValue::Null;
  }
  return QJsonValue::Undefined;
}

// All of a short text's bytes, eight at a time (the last eight overlapping the ones before).
std::uint64_t hashText(std::string_view text) {
  const std::size_t size = text.size();
  std::uint64_t hash = (size + 1) * 0x9E3779B97F4A7C15ULL;
  const auto mix = [&hash](std::uint64_t word) {
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 31;
  };
  if (size < 8) {
    std::uint32_t head = 0;
    std::uint32_t tail = 0;
    if (size >= 4) {
      std::memcpy(&head, text.data(), 4);
      std::memcpy(&tail, text.data() + size - 4, 4);
    } else if (size > 0) {
      head = static_cast<unsigned char>(text[0]) |
             static_cast<std::uint32_t>(static_cast<unsigned char>(text[size / 2])) << 8 |
             static_cast<std::uint32_t>(static_cast<unsigned char>(text[size - 1])) << 16;
    }
    mix(static_cast<std::uint64_t>(head) << 32 | tail);
    return hash;
  }
  std::uint64_t word = 0;
  for (std::size_t at = 0; at + 8 < size; at += 8) {
    std::memcpy(&word, text.data() + at, 8);
    mix(word);
  }
  std::memcpy(&word, text.data() + size - 8, 8);
  mix(word);
  return hash;
}

// A text of the parse as a QString. The rows of a list repeat many of their texts (a status, a
// name, a zone, a date), and each text made anew costs an allocation and its conversion: a short
// text met again on this thread is shared with the one made before (Qt's texts are shared
// until written), which also holds its characters once. A text is kept from its second
// sighting on, so that the texts met once (an id, a note) cost no more than their making.
QString textOf(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  constexpr std::size_t kKept = 1024;  // a power of two
  struct Kept {
    std::uint32_t size = 0;
    char bytes[kLongest];
    QString text;  // null until the text is met a second time
  };
  const auto made = [&] {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  };
  if (text.empty() || text.size() > kLongest) {
    return made();
  }
  thread_local std::vector<Kept> kept(kKept);
  Kept& slot = kept[hashText(text) & (kKept - 1)];
  if (slot.size == text.size() && std::memcmp(slot.bytes, text.data(), text.size()) == 0) {
    if (slot.text.isNull()) {
      slot.text = made();
    }
    return slot.text;
  }
  slot.size = static_cast<std::uint32_t>(text.size());
  std::memcpy(slot.bytes, text.data(), text.size());
  if (!slot.text.isNull()) {
    slot.text = QString();
  }
  return made();
}

// A key as the parser holds it: UTF-8.
QByteArray utf8Key(QLatin1String key) {
  return QString(key).toUtf8();
}

bool isAscii(QLatin1String key) {
  return std::all_of(key.data(), key.data() + key.size(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Cheap and good enough to spread the keys of one object: its length and its first and last
// eight bytes.
std::uint64_t hashKey(std::string_view key) {
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  const std::size_t size = key.size();
  if (size >= 8) {
    std::memcpy(&head, key.data(), 8);
    std::memcpy(&tail, key.data() + size - 8, 8);
  } else {
    std::memcpy(&head, key.data(), size);
  }
  std::uint64_t hash = (size + 1) * 0x9E3779B97F4A7C15ULL;
  hash ^= head * 0xFF51AFD7ED558CCDULL;
  hash = (hash ^ (hash >> 29)) + tail * 0xC4CEB9FE1A85EC53ULL;
  return hash ^ (hash >> 32);
}

// The count of a container on the tape saturates; past it the elements are counted.
constexpr std::size_t kSaturatedCount = 0xFFFFFF;

std::size_t countOf(dom::array list) {
  const std::size_t count = list.size();
  if (count < kSaturatedCount) {
    return count;
  }
  return static_cast<std::size_t>(std::distance(list.begin(), list.end()));
}

}  // namespace

// ---- JsonView

JsonView::JsonView(const QJsonValue& value) : from_(From::qt), qt_(value) {}

JsonView::JsonView(const JsonObjectView& object) {
  if (object.parsed_) {
    from_ = From::parsed;
    parsed_ = object.element_;
  } else {
    from_ = From::qt;
    qt_ = QJsonValue(object.qt());
  }
}

JsonView::JsonView(const JsonListView& list) {
  if (list.parsed_) {
    from_ = From::parsed;
    parsed_ = list.element_;
  } else {
    from_ = From::qt;
    qt_ = QJsonValue(list.qt());
  }
}

const QJsonValue& JsonView::qt() const {
  static const QJsonValue undefined(QJsonValue::Undefined);
  return qt_ ? *qt_ : undefined;
}

JsonView JsonView::ofParsed(const Parsed& parsed) {
  JsonView view;
  view.from_ = From::parsed;
  view.parsed_ = parsed;
  return view;
}

QJsonValue::Type JsonView::type() const {
  switch (from_) {
    case From::parsed:
      return typeOf(elementOf(parsed_));
    case From::qt:
      return qt().type();
    case From::nothing:
      break;
  }
  return QJsonValue::Undefined;
}

bool JsonView::isInteger() const {
  if (from_ == From::parsed) {
    return isDouble() && numberOf(elementOf(parsed_)).integer;
  }
  return isDouble() && qt().toVariant().typeId() == QMetaType::LongLong;
}

bool JsonView::toBool(bool defaultValue) const {
  if (from_ == From::parsed) {
    const dom::element element = elementOf(parsed_);
    return element.is_bool() ? element.get_bool().value_unsafe() : defaultValue;
  }
  return qt().toBool(defaultValue);
}

int JsonView::toInt(int defaultValue) const {
  if (from_ != From::parsed) {
    return qt().toInt(defaultValue);
  }
  if (!isDouble()) {
    return defaultValue;
  }
  const Number number = numberOf(elementOf(parsed_));
  // A double here is never whole within 64 bits, so never an int either.
  if (number.integer && number.whole >= INT_MIN && number.whole <= INT_MAX) {
    return static_cast<int>(number.whole);
  }
  return defaultValue;
}

qint64 JsonView::toInteger(qint64 defaultValue) const {
  if (from_ != From::parsed) {
    return qt().toInteger(defaultValue);
  }
  if (!isDouble()) {
    return defaultValue;
  }
  const Number number = numberOf(elementOf(parsed_));
  return number.integer ? number.whole : defaultValue;
}

double JsonView::toDouble(double defaultValue) const {
  if (from_ != From::parsed) {
    return qt().toDouble(defaultValue);
  }
  return isDouble() ? numberOf(elementOf(parsed_)).real : defaultValue;
}

QString JsonView::toString() const {
  return toString(QString());
}

QString JsonView::toString(const QString& defaultValue) const {
  if (from_ != From::parsed) {
    return qt().toString(defaultValue);
  }
  const dom::element element = elementOf(parsed_);
  return element.is_string() ? textOf(element.get_string().value_unsafe()) : defaultValue;
}

std::string JsonView::toStdString() const {
  if (from_ != From::parsed) {
    return qt().toString().toStdString();
  }
  const dom::element element = elementOf(parsed_);
  return element.is_string() ? std::string(element.get_string().value_unsafe()) : std::string();
}

JsonObjectView JsonView::toObject() const {
  if (from_ == From::qt) {
    return JsonObjectView(qt().toObject());
  }
  JsonObjectView object;
  if (from_ == From::parsed && elementOf(parsed_).is_object()) {
    object.parsed_ = true;
    object.element_ = parsed_;
    object.object_ = wrap(elementOf(parsed_).get_object().value_unsafe());
  }
  return object;
}

JsonListView JsonView::toArray() const {
  if (from_ == From::qt) {
    return JsonListView(qt().toArray());
  }
  JsonListView list;
  if (from_ == From::parsed && elementOf(parsed_).is_array()) {
    list.parsed_ = true;
    list.element_ = parsed_;
    list.list_ = wrap(elementOf(parsed_).get_array().value_unsafe());
  }
  return list;
}

QVariant JsonView::toVariant() const {
  if (from_ != From::parsed) {
    return qt().toVariant();
  }
  // As QJsonValue::toVariant: null as nullptr, a number as qlonglong or double.
  switch (type()) {
    case QJsonValue::Null:
      return QVariant::fromValue(nullptr);
    case QJsonValue::Bool:
      return QVariant(toBool());
    case QJsonValue::Double: {
      const Number number = numberOf(elementOf(parsed_));
      return number.integer ? QVariant(static_cast<qlonglong>(number.whole))
                            : QVariant(number.real);
    }
    case QJsonValue::String:
      return QVariant(toString());
    case QJsonValue::Object:
      return QVariant(toObject().toVariantMap());
    case QJsonValue::Array:
    case QJsonValue::Undefined:
      break;
  }
  // Qt's own conversion, of the value Qt would hold.
  return toJsonValue().toVariant();
}

QJsonValue JsonView::toJsonValue() const {
  if (from_ != From::parsed) {
    return qt();
  }
  switch (type()) {
    case QJsonValue::Null:
      return QJsonValue(QJsonValue::Null);
    case QJsonValue::Bool:
      return QJsonValue(toBool());
    case QJsonValue::Double: {
      const Number number = numberOf(elementOf(parsed_));
      return number.integer ? QJsonValue(number.whole) : QJsonValue(number.real);
    }
    case QJsonValue::String:
      return QJsonValue(toString());
    case QJsonValue::Array:
      return QJsonValue(toArray().toJsonArray());
    case QJsonValue::Object:
      return QJsonValue(toObject().toJsonObject());
    case QJsonValue::Undefined:
      break;
  }
  return QJsonValue(QJsonValue::Undefined);
}

JsonView JsonView::operator[](const char* key) const {
  return isObject() ? toObject().value(key) : JsonView();
}

JsonView JsonView::operator[](QLatin1String key) const {
  return isObject() ? toObject().value(key) : JsonView();
}

JsonView JsonView::operator[](const QString& key) const {
  return isObject() ? toObject().value(key) : JsonView();
}

JsonView JsonView::operator[](qsizetype index) const {
  return isArray() ? toArray().at(index) : JsonView();
}

// ---- JsonObjectView

// The members of a parsed object of more than kInlineMembers, in the order of the text, and a
// table of where each key is found (its last place, for a key written twice).
struct JsonObjectView::Index {
  struct Member {
    std::string_view key;
    Parsed value;
  };
  std::vector<Member> members;
  std::vector<std::int32_t> table;  // places in `members`; -1 is free
  std::size_t mask = 0;

  explicit Index(dom::object object) {
    members.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) {
      members.push_back({it.key(), wrap(it.value())});
    }
    std::size_t size = 16;
    while (size < members.size() * 2) {
      size *= 2;
    }
    table.assign(size, -1);
    mask = size - 1;
    for (std::size_t i = 0; i < members.size(); ++i) {
      table[placeOf(members[i].key)] = static_cast<std::int32_t>(i);  // a later one wins
    }
  }

  // The place in `table` that holds `key`, or the free one where it would go.
  std::size_t placeOf(std::string_view key) const {
    std::size_t at = hashKey(key) & mask;
    while (table[at] >= 0 && members[static_cast<std::size_t>(table[at])].key != key) {
      at = (at + 1) & mask;
    }
    return at;
  }
};

// The members as QJsonObject holds them: by key (the bytes of its UTF-8, as Qt's reading sorts
// them), each key once with its last value.
struct JsonObjectView::Members {
  std::vector<std::pair<std::string_view, Parsed>> members;
};

namespace {

// Below this many members a lookup reads them all: cheaper than making an index.
constexpr std::size_t kIndexedFrom = 9;

}  // namespace

JsonObjectView::JsonObjectView() = default;
JsonObjectView::JsonObjectView(const QJsonObject& object) : qt_(object) {}
JsonObjectView::~JsonObjectView() = default;

// A copy indexes its members again if it needs to: the index in the view is not copied.
JsonObjectView::JsonObjectView(const JsonObjectView& other)
    : parsed_(other.parsed_),
      element_(other.element_),
      object_(other.object_),
      qt_(other.qt_),
      indexed_(other.indexed_ == kIndexedApart ? kIndexedApart : kNotIndexed),
      index_(other.index_),
      members_(other.members_) {}

JsonObjectView& JsonObjectView::operator=(const JsonObjectView& other) {
  if (this != &other) {
    parsed_ = other.parsed_;
    element_ = other.element_;
    object_ = other.object_;
    qt_ = other.qt_;
    indexed_ = other.indexed_ == kIndexedApart ? kIndexedApart : kNotIndexed;
    index_ = other.index_;
    members_ = other.members_;
  }
  return *this;
}

const QJsonObject& JsonObjectView::qt() const {
  static const QJsonObject empty;
  return qt_ ? *qt_ : empty;
}

void JsonObjectView::indexInline() const {
  const auto object = unwrap<dom::object>(object_);
  int count = 0;
  for (auto it = object.begin(); it != object.end(); ++it, ++count) {
    const std::string_view key = it.key();
    entries_[count] = {key.data(), static_cast<std::uint32_t>(key.size()), wrap(it.value())};
  }
  std::memset(table_, -1, sizeof table_);
  for (int i = 0; i < count; ++i) {
    const std::string_view key(entries_[i].key, entries_[i].size);
    std::size_t at = hashKey(key) & (kInlineTable - 1);
    while (table_[at] >= 0 &&
           std::string_view(entries_[table_[at]].key, entries_[table_[at]].size) != key) {
      at = (at + 1) & (kInlineTable - 1);
    }
    table_[at] = static_cast<std::int8_t>(i);  // a later one wins
  }
  indexed_ = count;
}

JsonView JsonObjectView::find(std::string_view key) const {
  if (indexed_ == kNotIndexed) {
    const auto object = unwrap<dom::object>(object_);
    const std::size_t size = object.size();
    if (size < kIndexedFrom) {
      JsonView found;
      for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == key) {
          found = JsonView::ofParsed(wrap(it.value()));  // the last one counts
        }
      }
      return found;
    }
    if (size <= static_cast<std::size_t>(kInlineMembers)) {
      indexInline();
    } else {
      if (!index_) {
        index_ = std::make_shared<const Index>(object);
      }
      indexed_ = kIndexedApart;
    }
  }
  if (indexed_ == kIndexedApart) {
    const std::int32_t at = index_->table[index_->placeOf(key)];
    return at < 0 ? JsonView()
                  : JsonView::ofParsed(index_->members[static_cast<std::size_t>(at)].value);
  }
  for (std::size_t at = hashKey(key) & (kInlineTable - 1); table_[at] >= 0;
       at = (at + 1) & (kInlineTable - 1)) {
    const Entry& entry = entries_[table_[at]];
    if (entry.size == key.size() && std::memcmp(entry.key, key.data(), key.size()) == 0) {
      return JsonView::ofParsed(entry.value);
    }
  }
  return JsonView();
}

JsonView JsonObjectView::value(const char* key) const {
  if (!parsed_) {
    const QLatin1String latin1(key);
    return JsonView(isAscii(latin1) ? qt().value(latin1) : qt().value(QString::fromUtf8(key)));
  }
  return find(std::string_view(key));
}

JsonView JsonObjectView::value(QLatin1String key) const {
  if (!parsed_) {
    return JsonView(qt().value(key));
  }
  if (isAscii(key)) {
    return find(std::string_view(key.data(), static_cast<std::size_t>(key.size())));
  }
  const QByteArray utf8 = utf8Key(key);
  return find(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

JsonView JsonObjectView::value(const QString& key) const {
  if (!parsed_) {
    return JsonView(qt().value(key));
  }
  const QByteArray utf8 = key.toUtf8();
  return find(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

bool JsonObjectView::isEmpty() const {
  return parsed_ ? unwrap<dom::object>(object_).size() == 0 : qt().isEmpty();
}

qsizetype JsonObjectView::size() const {
  return parsed_ ? static_cast<qsizetype>(members().members.size()) : qt().size();
}

const JsonObjectView::Members& JsonObjectView::members() const {
  if (!members_) {
    auto sorted = std::make_shared<Members>();
    const auto object = unwrap<dom::object>(object_);
    for (auto it = object.begin(); it != object.end(); ++it) {
      sorted->members.emplace_back(it.key(), wrap(it.value()));
    }
    std::vector<std::pair<std::string_view, Parsed>>& all = sorted->members;
    // Stable, so that of a key written twice the later one comes last and is kept.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto kept = all.begin();
    for (auto it = all.begin(); it != all.end(); ++it) {
      if (std::next(it) != all.end() && std::next(it)->first == it->first) {
        continue;
      }
      *kept++ = *it;
    }
    all.erase(kept, all.end());
    members_ = std::move(sorted);
  }
  return *members_;
}

QStringList JsonObjectView::keys() const {
  if (!parsed_) {
    return qt().keys();
  }
  QStringList keys;
  for (const auto& member : members().members) {
    keys << textOf(member.first);
  }
  return keys;
}

QJsonObject JsonObjectView::toJsonObject() const {
  if (!parsed_) {
    return qt();
  }
  QJsonObject object;
  for (const auto& member : members().members) {
    object.insert(textOf(member.first), JsonView::ofParsed(member.second).toJsonValue());
  }
  return object;
}

QVariantMap JsonObjectView::toVariantMap() const {
  if (!parsed_) {
    return qt().toVariantMap();
  }
  // In the text's order: of a key written twice, the later value replaces the earlier.
  QVariantMap map;
  const auto object = unwrap<dom::object>(object_);
  for (auto it = object.begin(); it != object.end(); ++it) {
    map.insert(textOf(it.key()), JsonView::ofParsed(wrap(it.value())).toVariant());
  }
  return map;
}

JsonObjectView::const_iterator JsonObjectView::begin() const {
  return const_iterator(this, 0);
}

JsonObjectView::const_iterator JsonObjectView::end() const {
  return const_iterator(this, size());
}

QString JsonObjectView::const_iterator::key() const {
  if (!object_->parsed_) {
    return (object_->qt().constBegin() + index_).key();
  }
  return textOf(object_->members().members[static_cast<std::size_t>(index_)].first);
}

JsonView JsonObjectView::const_iterator::value() const {
  if (!object_->parsed_) {
    return JsonView((object_->qt().constBegin() + index_).value());
  }
  return JsonView::ofParsed(object_->members().members[static_cast<std::size_t>(index_)].second);
}

// ---- JsonListView

struct JsonListView::Positions {
  std::vector<Parsed> elements;
};

JsonListView::JsonListView(const QJsonArray& list) : qt_(list) {}

const QJsonArray& JsonListView::qt() const {
  static const QJsonArray empty;
  return qt_ ? *qt_ : empty;
}

qsizetype JsonListView::size() const {
  return parsed_ ? static_cast<qsizetype>(countOf(unwrap<dom::array>(list_))) : qt().size();
}

JsonView JsonListView::at(qsizetype index) const {
  if (!parsed_) {
    return index >= 0 && index < qt().size() ? JsonView(qt().at(index)) : JsonView();
  }
  const auto list = unwrap<dom::array>(list_);
  if (index == 0 && !positions_) {
    const auto first = list.begin();
    return first != list.end() ? JsonView::ofParsed(wrap(*first)) : JsonView();
  }
  if (!positions_) {
    auto positions = std::make_shared<Positions>();
    for (dom::element element : list) {
      positions->elements.push_back(wrap(element));
    }
    positions_ = std::move(positions);
  }
  if (index < 0 || static_cast<std::size_t>(index) >= positions_->elements.size()) {
    return JsonView();
  }
  return JsonView::ofParsed(positions_->elements[static_cast<std::size_t>(index)]);
}

QJsonArray JsonListView::toJsonArray() const {
  if (!parsed_) {
    return qt();
  }
  QJsonArray list;
  for (const JsonView& element : *this) {
    list.append(element.toJsonValue());
  }
  return list;
}

JsonListView::const_iterator JsonListView::begin() const {
  return const_iterator(this, 0, parsed_ ? wrap(unwrap<dom::array>(list_).begin()) : Parsed{});
}

JsonListView::const_iterator JsonListView::end() const {
  return const_iterator(this, size(), Parsed{});
}

JsonView JsonListView::const_iterator::operator*() const {
  if (!list_->parsed_) {
    return JsonView(list_->qt().at(index_));
  }
  return JsonView::ofParsed(wrap(*unwrap<dom::array::iterator>(at_)));
}

JsonListView::const_iterator& JsonListView::const_iterator::operator++() {
  if (list_->parsed_) {
    auto it = unwrap<dom::array::iterator>(at_);
    ++it;
    at_ = wrap(it);
  }
  ++index_;
  return *this;
}
