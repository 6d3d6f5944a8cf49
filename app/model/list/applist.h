#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// An ordered map of texts: the entries keep the order they are listed in.
class OrderedTextMap {
 public:
  OrderedTextMap(std::initializer_list<QPair<QString, QString>> entries) : entries_(entries) {}

  int size() const { return static_cast<int>(entries_.size()); }
  QStringList keys() const;
  QStringList values() const;
  // The value of `key`, nothing when it is not a key.
  std::optional<QString> value(const QString& key) const;
  bool contains(const QString& key) const { return value(key).has_value(); }
  const QList<QPair<QString, QString>>& entries() const { return entries_; }

 private:
  QList<QPair<QString, QString>> entries_;
};

// The fixed vocabularies of the application. The texts are sent to the
// backend and stored as they are, so every entry is spelled exactly; each list
// is built on first use and never changes.
struct AppList {
  static const QStringList& zonesList();
  static const OrderedTextMap& translatedZones();
  static const QStringList& positionList();
  static const OrderedTextMap& annoucementForWhom();
  static const QStringList& annoucementType();
  static const QStringList& activityTypeList();
  static const QStringList& trainingType();
  static const QStringList& feedbackCategory();
  static const QStringList& categoryList();
  static const QStringList& yearsList();
  static const QStringList& quartileList();
  static const QStringList& responseList();
  static const QStringList& vistedList();
  static const QStringList& needsList();
  static const QStringList& drStatus();
  static const QStringList& dayOff();
  static const QStringList& exists();
  static const QStringList& specialityList();
  static const QStringList& classList();
  static const QStringList& vacationReasonList();

  // The sentence that explains a drStatus entry to the doctor forms.
  static QString drStatusDescription(const QString& status);
};
