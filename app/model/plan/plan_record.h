#pragma once

#include <QString>
#include <string>

#include "vesko/value.h"

// The plan records of the boxes "planBox" and "teamPlanBox": maps with text
// keys, kept as the backend sent them or as this device sent them.
namespace plan_record {

// The member `key` of a record, null when the record is no map or lacks it.
const vesko::Value* member(const vesko::Value& record, const char* key);
// Whether the member is there and not null.
bool has(const vesko::Value& record, const char* key);
// The member converted to text, "" when it is absent or null.
QString text(const vesko::Value& record, const char* key);
// A member's value converted to text, "" for none or null.
QString text(const vesko::Value* value);

// The members a calendar shows, found in one pass over the record (none of
// them for a record that is no map).
struct Shown {
  const vesko::Value* date = nullptr;
  const vesko::Value* name = nullptr;
  const vesko::Value* note = nullptr;
  const vesko::Value* id = nullptr;
  const vesko::Value* zone = nullptr;
};
Shown shownMembers(const vesko::Value& record);

// Equal values where numbers compare by value (the integer 5 equals the
// number 5.0), maps by their keys and members whatever their order, lists
// item by item; other kinds as the store compares them.
bool sameValue(const vesko::Value& a, const vesko::Value& b);

// A key under which equal identifiers (by sameValue) meet; an absent one
// has a key of its own too, as absent identifiers equal each other.
std::string identityKey(const vesko::Value* id);

}  // namespace plan_record
