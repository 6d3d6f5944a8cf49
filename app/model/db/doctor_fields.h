#pragma once

#include <QJsonObject>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "control/json_view.h"
#include "model/db/record_slabs.h"
#include "model/db/stored_fields.h"

// The seven optional texts of a cached doctor, shared by the doctor records of
// the daily report and of the MSL field report. A plain value type.
//
// The texts are kept as their stored field list (count 7, then each field
// number with its value), in the record itself up to a typical doctor's size:
// a download stores thousands of doctors at once and opening a box reads them
// all, and one buffer per doctor is then one copy, without an allocation per
// text. A text read is a view of that buffer, valid until the doctor changes.
class DoctorFields {
 public:
  static constexpr int kCount = 7;
  enum Field : int { kId, kName, kRegion, kPharmacy, kClass, kSpeciality, kZone };
  using Text = std::optional<std::string_view>;

  // The backend's keys, in field order.
  static const std::array<const char*, kCount>& jsonKeys();

  DoctorFields();
  DoctorFields(const DoctorFields& other);
  DoctorFields& operator=(const DoctorFields& other);
  // A doctor moved from has every field absent.
  DoctorFields(DoctorFields&& other) noexcept;
  DoctorFields& operator=(DoctorFields&& other) noexcept;
  ~DoctorFields() = default;

  // Field `index` (0 to 6), or none when it is absent.
  Text field(int index) const;
  Text surveyId() const { return field(kId); }
  Text surveyName() const { return field(kName); }
  Text surveyRegion() const { return field(kRegion); }
  Text surveyPharmacy() const { return field(kPharmacy); }
  Text surveyClass() const { return field(kClass); }
  Text surveySpeciality() const { return field(kSpeciality); }
  Text surveyZone() const { return field(kZone); }

  // Replaces one field; `value` may be a view of this doctor's own texts.
  void setField(int index, Text value);
  void setSurveyId(Text value) { setField(kId, value); }
  void setSurveyName(Text value) { setField(kName, value); }
  void setSurveyRegion(Text value) { setField(kRegion, value); }
  void setSurveyPharmacy(Text value) { setField(kPharmacy, value); }
  void setSurveyClass(Text value) { setField(kClass, value); }
  void setSurveySpeciality(Text value) { setField(kSpeciality, value); }
  void setSurveyZone(Text value) { setField(kZone, value); }

  // The seven keys in field order; an absent field is a JSON null.
  QJsonObject toJson() const;

  // How a directory row's `survey_id` is read: as a text, a number or a truth
  // value (absent for null), or whatever it holds as text ("null" when absent).
  enum class IdRule { scalar, anyAsText };
  // The doctor of a row of the doctor directory; the members other than
  // `survey_id` are texts or absent. Throws std::invalid_argument for a row
  // that is not a map or a member of another kind.
  static DoctorFields fromRow(const JsonView& row, IdRule idRule);

  // Count 7, then every field number with its value (null when absent). A
  // text that is not UTF-8 throws VeskoError, as the store's writer does.
  void write(vesko::BinaryWriter& writer) const;
  // Reads a stored field list into these fields (absent before): numbers
  // above 6 are read and ignored; a value at 0 to 6 that is neither null nor a
  // text throws TypeError.
  void readInto(vesko::BinaryReader& reader);

  // A record `R` (a DoctorFields constructible from ToBeRead) read from the
  // stored field list at `reader`, as its adapter reads it, in a block of the
  // adapter's slabs.
  template <class R>
  static std::shared_ptr<R> readRecord(vesko::BinaryReader& reader, RecordSlabs& slabs) {
    auto record = std::allocate_shared<R>(SlabAllocator<R>(slabs), ToBeRead{});
    record->readInto(reader);
    return record;
  }

 protected:
  // Fields that readInto fills at once: nothing is set before, and a record
  // made so is never seen until it has been read (opening a box makes
  // thousands).
  struct ToBeRead {};
  explicit DoctorFields(ToBeRead) {}

 private:
  // A doctor's stored field list mostly fits; a larger one goes to the heap.
  static constexpr std::size_t kInline = 128;

  // Reads the field list as write() gives it, each text checked, in one copy;
  // false, having read nothing, for any other layout or a text that is not
  // UTF-8.
  bool readAsWritten(vesko::BinaryReader& reader);
  // Encodes `texts`, none of which may lie in this doctor's own bytes.
  void assign(const std::array<Text, kCount>& texts);
  const std::uint8_t* bytes() const { return heap_ ? heap_.get() : inline_.data(); }
  void copyFrom(const DoctorFields& other);
  // Every field absent; also what a doctor moved from is left with.
  void setAllAbsent();
  // Where `size` bytes of a new field list go: the record's own room or the
  // heap.
  std::uint8_t* room(std::size_t size);

  std::uint32_t size_ = 0;
  // Where each text begins in the bytes, after its length; 0 when absent.
  std::array<std::uint32_t, kCount> starts_{};
  // Set when a text came from outside the store or the backend's answers and
  // has not been checked for UTF-8 yet.
  bool unchecked_ = false;
  std::unique_ptr<std::uint8_t[]> heap_;
  std::array<std::uint8_t, kInline> inline_;  // not zeroed: only size_ bytes are read
};

// A stored text, or "" when absent.
inline QString storedText(const DoctorFields::Text& value) {
  return value ? QString::fromUtf8(value->data(), static_cast<qsizetype>(value->size()))
               : QString();
}
