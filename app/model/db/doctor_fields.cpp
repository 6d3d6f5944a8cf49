#include "model/db/doctor_fields.h"

#include <QString>
#include <cstring>
#include <span>
#include <stdexcept>

#include "control/text_of.h"
#include "vesko/format.h"

namespace {

// A member's text as UTF-8 (as a parsed answer holds it), nothing when absent; with
// `anyScalar`, a number or a truth value as its text too.
std::optional<std::string> doctorMemberText(const JsonView& value,
                                            const char* key,
                                            bool anyScalar) {
  if (value.isString()) {
    return value.toStdString();
  }
  if (value.isNull() || value.isUndefined()) {
    return std::nullopt;
  }
  if (anyScalar && (value.isDouble() || value.isBool())) {
    return textOf(value).toStdString();
  }
  throw std::invalid_argument(std::string("The doctor's ") + key + " is a " +
                              jsonKindName(value).toStdString() + ", not a text");
}

}  // namespace

const std::array<const char*, DoctorFields::kCount>& DoctorFields::jsonKeys() {
  static const std::array<const char*, kCount> keys = {
      "survey_id",    "survey_name",       "survey_region", "survey_pharmacy",
      "survey_class", "survey_speciality", "survey_zone"};
  return keys;
}

namespace {

// The stored field list of a doctor with every field absent.
constexpr std::array<std::uint8_t, 1 + 2 * DoctorFields::kCount> kAllAbsent = {
    DoctorFields::kCount,    0, vesko::format::kTagNull, 1, vesko::format::kTagNull, 2,
    vesko::format::kTagNull, 3, vesko::format::kTagNull, 4, vesko::format::kTagNull, 5,
    vesko::format::kTagNull, 6, vesko::format::kTagNull};

}  // namespace

DoctorFields::DoctorFields() {
  setAllAbsent();
}

void DoctorFields::setAllAbsent() {
  heap_.reset();
  std::memcpy(inline_.data(), kAllAbsent.data(), kAllAbsent.size());
  size_ = kAllAbsent.size();
  starts_ = {};
  unchecked_ = false;
}

DoctorFields::DoctorFields(const DoctorFields& other) {
  copyFrom(other);
}

DoctorFields& DoctorFields::operator=(const DoctorFields& other) {
  if (this != &other) {
    copyFrom(other);
  }
  return *this;
}

DoctorFields::DoctorFields(DoctorFields&& other) noexcept
    : size_(other.size_),
      starts_(other.starts_),
      unchecked_(other.unchecked_),
      heap_(std::move(other.heap_)) {
  if (!heap_) {
    std::memcpy(inline_.data(), other.inline_.data(), size_);
  }
  other.setAllAbsent();
}

DoctorFields& DoctorFields::operator=(DoctorFields&& other) noexcept {
  if (this != &other) {
    size_ = other.size_;
    starts_ = other.starts_;
    unchecked_ = other.unchecked_;
    heap_ = std::move(other.heap_);
    if (!heap_) {
      std::memcpy(inline_.data(), other.inline_.data(), size_);
    }
    other.setAllAbsent();
  }
  return *this;
}

void DoctorFields::copyFrom(const DoctorFields& other) {
  size_ = other.size_;
  starts_ = other.starts_;
  unchecked_ = other.unchecked_;
  std::memcpy(room(size_), other.bytes(), size_);
}

std::uint8_t* DoctorFields::room(std::size_t size) {
  if (size > kInline) {
    heap_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    return heap_.get();
  }
  heap_.reset();
  return inline_.data();
}

DoctorFields::Text DoctorFields::field(int index) const {
  const std::uint32_t start = starts_[static_cast<std::size_t>(index)];
  if (start == 0) {
    return std::nullopt;
  }
  const std::uint8_t* at = bytes() + start;
  return std::string_view(reinterpret_cast<const char*>(at),
                          vesko::format::loadU32(at - vesko::format::kLengthFieldSize));
}

void DoctorFields::setField(int index, Text value) {
  // Copied out first: `value` may be a view of the bytes about to be replaced.
  std::array<std::optional<std::string>, kCount> texts;
  std::array<Text, kCount> views;
  for (int i = 0; i < kCount; ++i) {
    const Text text = i == index ? value : field(i);
    if (text) {
      texts[static_cast<std::size_t>(i)].emplace(*text);
      views[static_cast<std::size_t>(i)] = *texts[static_cast<std::size_t>(i)];
    }
  }
  assign(views);
  unchecked_ = true;
}

void DoctorFields::assign(const std::array<Text, kCount>& texts) {
  // Count byte, then per field its number and tag, and for a text its length
  // and bytes.
  std::size_t size = 1 + 2 * kCount;
  for (const Text& text : texts) {
    if (text) {
      size += vesko::format::kLengthFieldSize + text->size();
    }
  }
  if (size > 0xFFFFFFFFu) {
    throw std::length_error("A doctor's texts are longer than a record holds.");
  }
  std::uint8_t* out = room(size);
  std::size_t at = 0;
  out[at++] = kCount;
  for (int i = 0; i < kCount; ++i) {
    out[at++] = static_cast<std::uint8_t>(i);
    const Text& text = texts[static_cast<std::size_t>(i)];
    if (!text) {
      out[at++] = vesko::format::kTagNull;
      starts_[static_cast<std::size_t>(i)] = 0;
      continue;
    }
    out[at++] = vesko::format::kTagString;
    vesko::format::storeU32(out + at, static_cast<std::uint32_t>(text->size()));
    at += vesko::format::kLengthFieldSize;
    starts_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(at);
    if (!text->empty()) {
      std::memcpy(out + at, text->data(), text->size());
    }
    at += text->size();
  }
  size_ = static_cast<std::uint32_t>(size);
  unchecked_ = false;
}

QJsonObject DoctorFields::toJson() const {
  QJsonObject json;
  for (int i = 0; i < kCount; ++i) {
    const Text text = field(i);
    json.insert(QLatin1String(jsonKeys()[static_cast<std::size_t>(i)]),
                text ? QJsonValue(storedText(text)) : QJsonValue());
  }
  return json;
}

void DoctorFields::write(vesko::BinaryWriter& writer) const {
  if (!unchecked_) {
    // Already the stored field list, its texts checked when they were read or
    // made from the backend's answer: one copy.
    writer.writeBytes(std::span<const std::uint8_t>(bytes(), size_));
    return;
  }
  // A text set by hand goes through the writer, which refuses one that is not
  // UTF-8.
  writer.writeByte(kCount);
  for (int i = 0; i < kCount; ++i) {
    writer.writeByte(i);
    if (const Text text = field(i)) {
      writer.writeByte(vesko::format::kTagString);
      writer.writeString(*text);
    } else {
      writer.writeByte(vesko::format::kTagNull);
    }
  }
}

bool DoctorFields::readAsWritten(vesko::BinaryReader& reader) {
  const std::span<const std::uint8_t> bytes = reader.remainingBytes();
  const std::uint8_t* in = bytes.data();
  const std::size_t size = bytes.size();
  if (size == 0 || in[0] != kCount) {
    return false;
  }
  std::array<std::uint32_t, kCount> starts{};
  std::size_t at = 1;
  for (int i = 0; i < kCount; ++i) {
    if (size - at < 2 || in[at] != i) {
      return false;
    }
    const std::uint8_t tag = in[at + 1];
    at += 2;
    if (tag == vesko::format::kTagNull) {
      continue;
    }
    if (tag != vesko::format::kTagString || size - at < vesko::format::kLengthFieldSize) {
      return false;
    }
    const std::uint32_t length = vesko::format::loadU32(in + at);
    at += vesko::format::kLengthFieldSize;
    if (size - at < length ||
        !(vesko::format::isAscii(in + at, length) ||
          vesko::isValidUtf8({reinterpret_cast<const char*>(in + at), length}))) {
      return false;
    }
    starts[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(at);
    at += length;
  }
  std::uint8_t* out = room(at);
  std::memcpy(out, in, at);
  size_ = static_cast<std::uint32_t>(at);
  starts_ = starts;
  unchecked_ = false;
  reader.skipBytes(at);
  return true;
}

void DoctorFields::readInto(vesko::BinaryReader& reader) {
  // The layout this record writes is copied as it stands (opening a box reads
  // every doctor); any other is read pair by pair.
  if (readAsWritten(reader)) {
    return;
  }
  // Views of the reader's bytes, copied once into this doctor's own; a later
  // pair of an index replaces an earlier one.
  std::array<Text, kCount> texts;
  const int count = reader.readByte();
  for (int i = 0; i < count; ++i) {
    const int index = reader.readByte();
    if (index >= kCount) {
      reader.read();  // not a field of the record: read past it
      continue;
    }
    const int tag = reader.readByte();
    if (tag == vesko::format::kTagString) {
      texts[static_cast<std::size_t>(index)] = reader.readStringView();
    } else if (tag == vesko::format::kTagNull) {
      texts[static_cast<std::size_t>(index)].reset();
    } else {
      throw vesko::TypeError("the doctor's field " + std::to_string(index) + " (tag " +
                             std::to_string(tag) + ") is not a text");
    }
  }
  assign(texts);
}

DoctorFields DoctorFields::fromRow(const JsonView& value, IdRule idRule) {
  if (!value.isObject()) {
    throw std::invalid_argument("A doctor row is a " + jsonKindName(value).toStdString() +
                                ", not a map");
  }
  std::array<std::optional<std::string>, kCount> fields;
  // Seven look-ups, not a pass over every member: a download reads thousands of rows.
  const JsonObjectView row = value.toObject();
  const auto& keys = jsonKeys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const JsonView member = row.value(keys[i]);
    if (i == 0 && idRule == IdRule::anyAsText) {
      // Whatever it holds as text: "null" when absent.
      fields[0] = member.isString() ? member.toStdString() : textOf(member).toStdString();
    } else {
      fields[i] = doctorMemberText(member, keys[i], i == 0);
    }
  }
  std::array<Text, kCount> views;
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (fields[i]) {
      views[i] = *fields[i];
    }
  }
  // Texts of a parsed answer are UTF-8 already.
  DoctorFields doctor;
  doctor.assign(views);
  return doctor;
}
