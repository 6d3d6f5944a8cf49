/*
 * Reads catalogue products and writes them back. Missing and null members are tolerated, but a
 * value of the wrong type throws and refuses the whole row.
 */
#include "model/class/items_model.h"

#include "model/class/json_members.h"

namespace {

constexpr const char* kItemsRecord = "product";

}  // namespace

ItemsModel ItemsModel::fromJson(const JsonObjectView& json) {
  using JsonMembers::optionalInteger;
  using JsonMembers::optionalText;
  // Filled by position: nine of the ten members are texts, so a swapped pair would compile
  // unnoticed. The price is a text as well, and a JSON number such as 12.5 there is refused, not
  // converted.
  return {optionalInteger(json, "pro_id", kItemsRecord),
          optionalText(json, "pro_trade", kItemsRecord),
          optionalText(json, "pro_price", kItemsRecord),
          optionalText(json, "pro_scien", kItemsRecord),
          optionalText(json, "pro_dose", kItemsRecord),
          optionalText(json, "pro_quan", kItemsRecord),
          optionalText(json, "pro_dosage", kItemsRecord),
          optionalText(json, "pro_box", kItemsRecord),
          optionalText(json, "pro_image", kItemsRecord),
          optionalText(json, "pro_benefit", kItemsRecord)};
}

QJsonObject ItemsModel::toJson() const {
  using JsonMembers::orNull;
  // Absent members are written as null, which fromJson reads back as absent.
  return {{"pro_id", orNull(proId)},         {"pro_trade", orNull(proTrade)},
          {"pro_price", orNull(proPrice)},   {"pro_scien", orNull(proScien)},
          {"pro_dose", orNull(proDose)},     {"pro_quan", orNull(proQuan)},
          {"pro_dosage", orNull(proDosage)}, {"pro_box", orNull(proBox)},
          {"pro_image", orNull(proImage)},   {"pro_benefit", orNull(proBenefit)}};
}
