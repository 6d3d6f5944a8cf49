/*
 * Stores dates and big integers as bare payloads and rebuilds them. Dates are split between two
 * adapters by isExactType: one takes those with a time zone and adds a UTC byte, the other takes
 * those without and stores the milliseconds alone. Each readValue must take exactly what its
 * writeValue put down, in the same order; ValueWalk in damage_search.cpp steps over the same
 * layouts and must change with them.
 */
#include "vesko/builtin_adapters.h"

#include "vesko/binary_reader.h"
#include "vesko/binary_writer.h"
#include "vesko/format.h"

namespace vesko {
namespace {

const DateTime& requireDateTime(const Value& value) {
  if (const auto* d = value.getIf<DateTime>()) {
    return *d;
  }
  throw TypeError("type '" + value.typeName() + "' is not a subtype of type 'DateTime'");
}

}  // namespace

int DateTimeWithTimezoneAdapter::typeId() const {
  return format::kTagDateTimeWithTimezone;
}

Value DateTimeWithTimezoneAdapter::readValue(BinaryReader& reader) {
  // Read into locals first, since C++ leaves the evaluation order of constructor arguments open
  // and the bytes must come off in the order they were written.
  std::int64_t ms = reader.readInt();
  bool utc = reader.readByte() != 0;
  return Value(DateTime(ms, utc));
}

void DateTimeWithTimezoneAdapter::writeValue(BinaryWriter& writer, const Value& value) {
  const DateTime& d = requireDateTime(value);
  writer.writeInt(d.millisecondsSinceEpoch());
  writer.writeBool(d.isUtc());
}

bool DateTimeWithTimezoneAdapter::isExactType(const Value& value) const {
  const auto* d = value.getIf<DateTime>();
  return d != nullptr && !d->isWithoutTimeZone();
}

bool DateTimeWithTimezoneAdapter::isInstance(const Value& value) const {
  return value.is<DateTime>();
}

int DateTimeAdapter::typeId() const {
  return format::kTagDateTime;
}

Value DateTimeAdapter::readValue(BinaryReader& reader) {
  return Value(DateTime::withoutTimeZone(reader.readInt()));
}

void DateTimeAdapter::writeValue(BinaryWriter& writer, const Value& value) {
  const DateTime& d = requireDateTime(value);
  // The milliseconds alone leave no room for a UTC flag, so a date with a time zone is refused
  // before anything is written rather than losing it.
  if (!d.isWithoutTimeZone()) {
    throw TypeError("type 'DateTime' is not a subtype of type 'DateTimeWithoutTZ'");
  }
  writer.writeInt(d.millisecondsSinceEpoch());
}

bool DateTimeAdapter::isExactType(const Value& value) const {
  const auto* d = value.getIf<DateTime>();
  return d != nullptr && d->isWithoutTimeZone();
}

bool DateTimeAdapter::isInstance(const Value& value) const {
  return isExactType(value);
}

int BigIntAdapter::typeId() const {
  return format::kTagBigInt;
}

Value BigIntAdapter::readValue(BinaryReader& reader) {
  auto length = static_cast<std::size_t>(reader.readByte());
  return Value(BigInt::parse(reader.readString(length)));
}

// The sign counts towards the length: -1234 becomes the byte 5 and then five characters.
void BigIntAdapter::writeValue(BinaryWriter& writer, const Value& value) {
  const auto* big = value.getIf<BigInt>();
  if (big == nullptr) {
    throw TypeError("type '" + value.typeName() + "' is not a subtype of type 'BigInt'");
  }
  const std::string& text = big->toString();
  // The length byte would wrap and the box would not open again.
  if (text.size() > format::kMaxShortLength) {
    throw VeskoError("Cannot write, a big integer of more than 255 characters.");
  }
  writer.writeByte(static_cast<int>(text.size()));
  writer.writeString(text, false);
}

bool BigIntAdapter::isExactType(const Value& value) const {
  return value.is<BigInt>();
}

bool BigIntAdapter::isInstance(const Value& value) const {
  return value.is<BigInt>();
}

}  // namespace vesko
