#pragma once

// The engine's own adapters for date-times and big integers, registered as internal adapters
// under their stored tags 18, 16 and 17. Stateless.

#include "vesko/type_adapter.h"

namespace vesko {

// A date-time with its zone kind: milliseconds since the epoch, then 1 when in UTC.
class DateTimeWithTimezoneAdapter final : public TypeAdapterBase {
 public:
  int typeId() const override;
  Value readValue(BinaryReader& reader) override;
  void writeValue(BinaryWriter& writer, const Value& value) override;
  bool isExactType(const Value& value) const override;
  bool isInstance(const Value& value) const override;
};

// A zone-less date-time: milliseconds since the epoch; read back in local time.
class DateTimeAdapter final : public TypeAdapterBase {
 public:
  int typeId() const override;
  Value readValue(BinaryReader& reader) override;
  void writeValue(BinaryWriter& writer, const Value& value) override;
  bool isExactType(const Value& value) const override;
  bool isInstance(const Value& value) const override;
};

// A big integer: one byte with the length of its decimal text, then the text.
class BigIntAdapter final : public TypeAdapterBase {
 public:
  int typeId() const override;
  Value readValue(BinaryReader& reader) override;
  void writeValue(BinaryWriter& writer, const Value& value) override;
  bool isExactType(const Value& value) const override;
  bool isInstance(const Value& value) const override;
};

}  // namespace vesko
