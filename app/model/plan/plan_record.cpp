/*
 * Reads plan records without assuming their shape and decides when two stored values count as the
 * same. Look-ups return pointers into the record, so they hold only while it lives unchanged, and
 * null stands for an absent member. sameValue() compares two values directly, while identityKey()
 * turns an identifier into a string for use in a keyed container; a change to how one treats
 * numbers must be matched in the other.
 */
#include "model/plan/plan_record.h"

#include <cmath>
#include <cstdio>

#include "control/text_of.h"
#include "model/db/json_value.h"

namespace plan_record {

namespace {

bool numberOf(const vesko::Value& value, double& number) {
  if (const auto* i = value.getIf<std::int64_t>()) {
    number = static_cast<double>(*i);
    return true;
  }
  if (const auto* d = value.getIf<double>()) {
    number = *d;
    return true;
  }
  return false;
}

}  // namespace

const vesko::Value* member(const vesko::Value& record, const char* key) {
  const auto* map = record.getIf<vesko::Map>();
  return map ? map->find(vesko::Value(key)) : nullptr;
}

bool has(const vesko::Value& record, const char* key) {
  const vesko::Value* value = member(record, key);
  return value && !value->isNull();
}

QString text(const vesko::Value& record, const char* key) {
  return text(member(record, key));
}

Shown shownMembers(const vesko::Value& record) {
  Shown shown;
  const auto* map = record.getIf<vesko::Map>();
  if (!map) {
    return shown;
  }
  // One pass without a key made per look-up: a calendar reads thousands.
  for (const auto& [key, value] : *map) {
    const auto* name = key.getIf<std::string>();
    if (!name) {
      continue;
    }
    const vesko::Value** slot = *name == "plan_date"    ? &shown.date
                                : *name == "plan_name"  ? &shown.name
                                : *name == "plan_note"  ? &shown.note
                                : *name == "plan_id"    ? &shown.id
                                : *name == "users_zone" ? &shown.zone
                                                        : nullptr;
    // The first match wins, and members under other keys are passed over.
    if (slot && !*slot) {
      *slot = &value;
    }
  }
  return shown;
}

QString text(const vesko::Value* value) {
  if (!value || value->isNull()) {
    return QString();
  }
  if (const auto* s = value->getIf<std::string>()) {
    return QString::fromStdString(*s);
  }
  // Numbers, booleans, lists and maps take the JSON route, so textOf() settles how they are
  // spelled.
  return textOf(jsonFromStored(*value));
}

bool sameValue(const vesko::Value& a, const vesko::Value& b) {
  const auto* ia = a.getIf<std::int64_t>();
  const auto* ib = b.getIf<std::int64_t>();
  if (ia && ib) {
    return *ia == *ib;  // exact beyond the doubles' 53 bits
  }
  double x = 0;
  double y = 0;
  // Reached when at least one side is a double; an integer is then compared after conversion.
  if (numberOf(a, x) && numberOf(b, y)) {
    return x == y;
  }
  const auto* ma = a.getIf<vesko::Map>();
  const auto* mb = b.getIf<vesko::Map>();
  if (ma && mb) {
    // With equal sizes, finding each key of one map in the other is enough; no second pass the
    // other way is needed.
    if (ma->size() != mb->size()) {
      return false;
    }
    for (const auto& [key, value] : *ma) {
      const vesko::Value* other = mb->find(key);
      if (!other || !sameValue(value, *other)) {
        return false;
      }
    }
    return true;
  }
  const auto* la = a.getIf<vesko::List>();
  const auto* lb = b.getIf<vesko::List>();
  if (la && lb) {
    if (la->size() != lb->size()) {
      return false;
    }
    for (std::size_t i = 0; i < la->size(); ++i) {
      if (!sameValue((*la)[i], (*lb)[i])) {
        return false;
      }
    }
    return true;
  }
  return a == b;
}

// The leading letter keeps kinds apart: the text "5" gives "s5" and the number 5 gives "n5". The
// lone "-" of an absent identifier cannot meet any of them.
std::string identityKey(const vesko::Value* id) {
  if (!id || id->isNull()) {
    return "-";
  }
  if (const auto* s = id->getIf<std::string>()) {
    return "s" + *s;
  }
  if (const auto* i = id->getIf<std::int64_t>()) {
    return "n" + std::to_string(*i);
  }
  if (const auto* d = id->getIf<double>()) {
    double whole = 0;
    // A whole double shares the integer's key, so 5.0 also gives "n5" and 5.5 gives "d5.5". The
    // bound stays below the largest 64-bit integer, about 9.22e18, as casting a larger double
    // would be undefined.
    if (std::modf(*d, &whole) == 0.0 && std::abs(*d) < 9.0e18) {
      return "n" + std::to_string(static_cast<std::int64_t>(*d));
    }
    char buffer[40];
    // Seventeen significant digits are enough to tell any two different doubles apart.
    std::snprintf(buffer, sizeof buffer, "d%.17g", *d);
    return buffer;
  }
  return "o" + id->toString();
}

}  // namespace plan_record
