#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "control/json_view.h"

// One product of the catalogue as a row of the product answers delivers it;
// every member may be missing or null (absent). A plain value type.
struct ItemsModel {
  std::optional<qint64> proId;
  std::optional<QString> proTrade;  // trade name
  std::optional<QString> proPrice;  // shown as it comes
  std::optional<QString> proScien;  // scientific name
  std::optional<QString> proDose;
  std::optional<QString> proQuan;    // "Packaging"
  std::optional<QString> proDosage;  // dosage form
  std::optional<QString> proBox;     // "Quantity per box"
  std::optional<QString> proImage;   // a file of the product uploads
  std::optional<QString> proBenefit;

  // Throws RequestError for a member of another type.
  static ItemsModel fromJson(const JsonObjectView& json);
  // The same ten keys in the same order; absent members as null.
  QJsonObject toJson() const;

  bool operator==(const ItemsModel&) const = default;
};
