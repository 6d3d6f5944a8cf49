#pragma once

#include <map>
#include <optional>
#include <string>

#include "vesko/binary_reader.h"
#include "vesko/binary_writer.h"
#include "vesko/errors.h"
#include "vesko/format.h"
#include "vesko/value.h"

// The field list that the application's record adapters share: a count byte,
// then (index byte, tagged value) pairs. Store thread only.
namespace stored_fields {

// Every pair after the count byte; a later index replaces an earlier one.
inline std::map<int, vesko::Value> readAll(vesko::BinaryReader& reader) {
  const int count = reader.readByte();
  std::map<int, vesko::Value> fields;
  for (int i = 0; i < count; ++i) {
    const int index = reader.readByte();
    fields[index] = reader.read();
  }
  return fields;
}

inline const vesko::Value* find(const std::map<int, vesko::Value>& fields, int index) {
  auto it = fields.find(index);
  return it == fields.end() ? nullptr : &it->second;
}

// Absent (missing or null) or a T; another kind throws TypeError.
template <class T>
std::optional<T> optional(const std::map<int, vesko::Value>& fields, int index) {
  const vesko::Value* value = find(fields, index);
  return value ? value->asOptional<T>() : std::nullopt;
}

// Present and a T; otherwise TypeError.
template <class T>
T required(const std::map<int, vesko::Value>& fields, int index) {
  const vesko::Value* value = find(fields, index);
  if (!value || value->isNull()) {
    throw vesko::TypeError("the required field " + std::to_string(index) + " is missing");
  }
  return value->as<T>();
}

inline void writeField(vesko::BinaryWriter& writer, int index, const vesko::Value& value) {
  writer.writeByte(index);
  writer.write(value);
}

// The same bytes for an integer list (a picture's), written from where it is:
// made into a value first, a 2 MB picture would be copied as 16 MB each save.
inline void writeField(vesko::BinaryWriter& writer,
                       int index,
                       const std::optional<vesko::IntList>& list) {
  if (!list) {
    writeField(writer, index, vesko::Value());
    return;
  }
  writer.writeByte(index);
  writer.writeByte(vesko::format::kTagIntList);
  writer.writeIntList(*list);
}

}  // namespace stored_fields
