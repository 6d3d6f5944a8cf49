/*
 * Supplies the zone names and their topic words as lists built once and handed out by reference
 * for the life of the process. The word map takes its keys from the zone list, so both must be
 * edited together.
 */
#include "applist.h"

const QStringList& AppList::zonesList() {
  static const QStringList list{
      QStringLiteral("بغداد /الرصافة"), QStringLiteral("بغداد /الكرخ"),
      QStringLiteral("البصرة"),         QStringLiteral("نينوى"),
      QStringLiteral("أربيل"),          QStringLiteral("النجف"),
      QStringLiteral("الناصرية"),       QStringLiteral("كركوك"),
      QStringLiteral("الأنبار"),        QStringLiteral("ديالى"),
      QStringLiteral("السماوة"),        QStringLiteral("الديوانية"),
      QStringLiteral("ميسان"),          QStringLiteral("واسط"),
      QStringLiteral("صلاح الدين"),     QStringLiteral("دهوك"),
      QStringLiteral("السليمانية"),     QStringLiteral("بابل"),
      QStringLiteral("كربلاء")};
  return list;
}

const QMap<QString, QString>& AppList::translatedZones() {
  static const QMap<QString, QString> map = [] {
    // Paired with zonesList() by index: the third word, "Basra", belongs to the third zone. A zone
    // inserted or moved in one list alone would shift the pairs after it.
    const QStringList words{"BaghdadAlRusafa", "BaghdadAlKarkh", "Basra",     "Nineveh",
                            "Erbil",           "Najaf",          "Nasiriyah", "Kirkuk",
                            "Anbar",           "Diyala",         "Samawah",   "Diwaniyah",
                            "Maysan",          "Wasit",          "SalahAlDin", "Duhok",
                            "Sulaymaniyah",    "Babylon",        "Karbala"};
    QMap<QString, QString> result;
    for (int i = 0; i < words.size(); ++i) {
      result.insert(zonesList().at(i), words.at(i));
    }
    // The whole country has a topic word but is no entry of zonesList(), so the map holds one
    // entry more than the list.
    result.insert(QStringLiteral("العراق"), QStringLiteral("Iraq"));
    return result;
  }();
  return map;
}
