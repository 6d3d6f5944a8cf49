/*
 * Holds the fixed choices of the application and the small ordered map behind the translated ones.
 * Each list is a function-local static: it is built on the first call, its initialisation is
 * thread-safe, and later calls return a reference to the same object. Entries are plain texts that
 * other code compares letter by letter, so changing one also affects values already stored with
 * the old spelling. The order written here is the order callers receive.
 */
#include "applist.h"

// Walks the entries in the order they were written, just as values() does, so the two results line
// up: index 1 in one belongs to index 1 in the other.
QStringList OrderedTextMap::keys() const {
  QStringList result;
  for (const auto& entry : entries_) {
    result << entry.first;
  }
  return result;
}

QStringList OrderedTextMap::values() const {
  QStringList result;
  for (const auto& entry : entries_) {
    result << entry.second;
  }
  return result;
}

// Searches from the front, so the first entry wins if a key occurs twice. The cost grows with the
// number of entries, which is fine for the short tables here. A missing key gives nullopt, which
// differs from a key whose value is empty. The text is returned as a copy and does not depend on
// the map's lifetime.
std::optional<QString> OrderedTextMap::value(const QString& key) const {
  for (const auto& entry : entries_) {
    if (entry.first == key) {
      return entry.second;
    }
  }
  return std::nullopt;
}

// A zone name must not contain a comma, because the topic and announcement code splits the `zone`
// preference there. The " /" in the two Baghdad entries does not disturb that split.
const QStringList& AppList::zonesList() {
  static const QStringList list{
      u"بغداد /الرصافة"_qs, u"بغداد /الكرخ"_qs, u"البصرة"_qs, u"نينوى"_qs,   u"أربيل"_qs,
      u"النجف"_qs,          u"الناصرية"_qs,     u"كركوك"_qs,  u"الأنبار"_qs, u"ديالى"_qs,
      u"السماوة"_qs,        u"الديوانية"_qs,    u"ميسان"_qs,  u"واسط"_qs,    u"صلاح الدين"_qs,
      u"دهوك"_qs,           u"السليمانية"_qs,   u"بابل"_qs,   u"كربلاء"_qs,
  };
  return list;
}

const OrderedTextMap& AppList::translatedZones() {
  static const OrderedTextMap map{
      {u"بغداد /الرصافة"_qs, u"BaghdadAlRusafa"_qs},
      {u"بغداد /الكرخ"_qs, u"BaghdadAlKarkh"_qs},
      {u"البصرة"_qs, u"Basra"_qs},
      {u"نينوى"_qs, u"Nineveh"_qs},
      {u"أربيل"_qs, u"Erbil"_qs},
      {u"النجف"_qs, u"Najaf"_qs},
      {u"الناصرية"_qs, u"Nasiriyah"_qs},
      {u"كركوك"_qs, u"Kirkuk"_qs},
      {u"الأنبار"_qs, u"Anbar"_qs},
      {u"ديالى"_qs, u"Diyala"_qs},
      {u"السماوة"_qs, u"Samawah"_qs},
      {u"الديوانية"_qs, u"Diwaniyah"_qs},
      {u"ميسان"_qs, u"Maysan"_qs},
      {u"واسط"_qs, u"Wasit"_qs},
      {u"صلاح الدين"_qs, u"SalahAlDin"_qs},
      {u"دهوك"_qs, u"Duhok"_qs},
      {u"السليمانية"_qs, u"Sulaymaniyah"_qs},
      {u"بابل"_qs, u"Babylon"_qs},
      {u"كربلاء"_qs, u"Karbala"_qs},
      {u"العراق"_qs, u"Iraq"_qs},
  };
  return map;
}

// "MSL" and "MSL Junior" are compared literally by isMsl in home_tiles.cpp, and announcement
// audiences match a position as a whole piece between commas. A new position therefore needs a
// name without a comma. In topics the spaces and dots disappear or change: "Medical Rep." becomes
// "MedicalRep_".
const QStringList& AppList::positionList() {
  static const QStringList list{u"Medical Rep."_qs, u"H.R."_qs,       u"MSL"_qs, u"MSL Junior"_qs,
                                u"Team leader"_qs,  u"Supervisor"_qs, u"CRM"_qs, u"Manager"_qs};
  return list;
}

// Maps the label to its code, so value("To Zone") gives "2". The codes are texts, not numbers, and
// a label that is not listed gives nullopt.
const OrderedTextMap& AppList::annoucementForWhom() {
  static const OrderedTextMap map{{u"All"_qs, u"1"_qs},
                                  {u"To Zone"_qs, u"2"_qs},
                                  {u"To Position"_qs, u"3"_qs},
                                  {u"To Name"_qs, u"4"_qs}};
  return map;
}

const QStringList& AppList::annoucementType() {
  static const QStringList list{u"Attention"_qs, u"Campaign"_qs, u"News"_qs, u"Offer"_qs,
                                u"Task"_qs};
  return list;
}

const QStringList& AppList::activityTypeList() {
  static const QStringList list{u"Event"_qs, u"RTD"_qs};
  return list;
}

const QStringList& AppList::trainingType() {
  static const QStringList list{u"Training"_qs, u"Role Play"_qs};
  return list;
}

// Alphabetical except for "Other Issues", which stays last as the catch-all; put a new category
// before it.
const QStringList& AppList::feedbackCategory() {
  static const QStringList list{
      u"Competitor Bonus or Discount"_qs,
      u"Counterfeit Medicines or Through a source other than Dravelle Pharma"_qs,
      u"Doctor Complaining"_qs,
      u"Drug Store Price Issue"_qs,
      u"Inside Activity"_qs,
      u"Marketing Materials"_qs,
      u"Out of Stock (market opportunity)"_qs,
      u"Outside Activity"_qs,
      u"Pharmacovigilance Report"_qs,
      u"Pharmacy Price Issue"_qs,
      u"Price Change/Price Update"_qs,
      u"Scientific Activity (subscription scientific program)"_qs,
      u"Other Issues"_qs,
  };
  return list;
}

// Not fully alphabetical ("Anesthetics" follows the "Anti..." entries), so a search must not
// assume sorted order.
const QStringList& AppList::categoryList() {
  static const QStringList list{
      u"Analgesics"_qs,
      u"Antiallergics"_qs,
      u"Antiasthmatics"_qs,
      u"Antibiotics"_qs,
      u"Anticoagulants and Thrombolytics"_qs,
      u"Anticonvulsants"_qs,
      u"Antidepressants"_qs,
      u"Antiemetics"_qs,
      u"Antimalarials"_qs,
      u"Antipsychotics"_qs,
      u"Antivirals and Antifungals"_qs,
      u"Anesthetics"_qs,
      u"Cardiovascular Medications"_qs,
      u"Dermatological Medications"_qs,
      u"Endocrine Medications"_qs,
      u"Gastrointestinal Medications"_qs,
      u"Hormonal Therapies"_qs,
      u"Immunosuppressants"_qs,
      u"Metabolic Medications"_qs,
      u"Muscle Relaxants"_qs,
      u"Oncology"_qs,
      u"Ophthalmic Medications"_qs,
      u"Otic Medications"_qs,
      u"Respiratory Medications"_qs,
      u"Sedatives and Hypnotics"_qs,
      u"Selling Skills"_qs,
      u"Studies"_qs,
      u"Supplement"_qs,
      u"Urological Medications"_qs,
      u"Vitamins and Minerals"_qs,
  };
  return list;
}

// A fixed range of seven years, held as texts. It does not follow the clock, so years after 2030
// have to be added by hand.
const QStringList& AppList::yearsList() {
  static const QStringList list{u"2024"_qs, u"2025"_qs, u"2026"_qs, u"2027"_qs,
                                u"2028"_qs, u"2029"_qs, u"2030"_qs};
  return list;
}

const QStringList& AppList::quartileList() {
  static const QStringList list{u"Q1"_qs, u"Q2"_qs, u"Q3"_qs, u"Q4"_qs};
  return list;
}

const QStringList& AppList::responseList() {
  static const QStringList list{u"Reminder"_qs, u"Positive"_qs, u"Negative"_qs,
                                u"Need more follow-up"_qs};
  return list;
}

// Spelt independently of positionList(): "Team Leader" here, "Team leader" there. Compare a value
// with the list it was chosen from.
const QStringList& AppList::vistedList() {
  static const QStringList list{u"Alone"_qs,      u"Medical Rep."_qs, u"Team Leader"_qs,
                                u"Supervisor"_qs, u"MSL"_qs,          u"Manager"_qs};
  return list;
}

// "None" is an ordinary entry, so choosing it yields that word and not an empty text.
const QStringList& AppList::needsList() {
  static const QStringList list{u"None"_qs, u"Team leader"_qs, u"Supervisor"_qs,
                                u"MSL"_qs,  u"MSL Junior"_qs,  u"Manager"_qs};
  return list;
}

// Each entry has its sentence in drStatusDescription(); a new status needs one there too, or it
// shows the fallback text.
const QStringList& AppList::drStatus() {
  static const QStringList list{u"Loyal"_qs, u"Extended Use"_qs, u"User"_qs,
                                u"Trial"_qs, u"Back to Use"_qs,  u"Not prescribed"_qs};
  return list;
}

// The week starts on Friday, so an index is not a Qt day number: Monday is index 3 here but 1 in
// Qt::DayOfWeek.
const QStringList& AppList::dayOff() {
  static const QStringList list{u"الجمعة"_qs,   u"السبت"_qs,    u"الاحد"_qs, u"الاثنين"_qs,
                                u"الثلاثاء"_qs, u"الاربعاء"_qs, u"الخميس"_qs};
  return list;
}

// The name reads like a test, but the entries are parts of the day.
const QStringList& AppList::exists() {
  static const QStringList list{u"Morning"_qs, u"Evening"_qs, u"Full time"_qs};
  return list;
}

// Only roughly alphabetical ("Dermatology" comes before "Dentist"), so look entries up by text,
// not by sorted position.
const QStringList& AppList::specialityList() {
  static const QStringList list{
      u"Anatomical Pathology"_qs,
      u"Anesthesiology"_qs,
      u"Biochemistry"_qs,
      u"Biology"_qs,
      u"Cardiology"_qs,
      u"CardioThoracic Surgery"_qs,
      u"Clinical Immunology"_qs,
      u"Clinical Pathology"_qs,
      u"Dermatology"_qs,
      u"Dentist"_qs,
      u"Radiology"_qs,
      u"E. N. T"_qs,
      u"Emergency Medicine"_qs,
      u"Endocrinology"_qs,
      u"Family Medicine"_qs,
      u"G. P."_qs,
      u"Gastroenterology"_qs,
      u"General Surgery"_qs,
      u"Geriatric Medicine"_qs,
      u"Gynecology"_qs,
      u"Hematology"_qs,
      u"Internal Medicine"_qs,
      u"Medical Biochemistry"_qs,
      u"Medical Genetics"_qs,
      u"Medical Microbiology"_qs,
      u"Medical Oncology"_qs,
      u"Medical technician"_qs,
      u"Nephrology"_qs,
      u"Neurology"_qs,
      u"Neurosurgery"_qs,
      u"Ophthalmology"_qs,
      u"Orthopedic"_qs,
      u"Pediatrics"_qs,
      u"Physical Medicine"_qs,
      u"Plastic Surgery"_qs,
      u"Psychiatry"_qs,
      u"Pharmacy"_qs,
      u"Oncology"_qs,
      u"Respirology"_qs,
      u"Rheumatology"_qs,
      u"Urology"_qs,
  };
  return list;
}

const QStringList& AppList::classList() {
  static const QStringList list{u"A"_qs, u"A+"_qs, u"B"_qs, u"B+"_qs, u"C"_qs, u"C+"_qs, u"Z"_qs};
  return list;
}

const QStringList& AppList::vacationReasonList() {
  static const QStringList list{u"Conference leave"_qs, u"Emergency leave"_qs, u"Meeting leave"_qs,
                                u"Ordinary leave"_qs, u"Sick Leave"_qs};
  return list;
}

// Looks the status up by its exact text, so "loyal" in lower case or an empty status gets the
// fallback sentence. Each sentence already begins with the status name; a caller that puts the
// name in front would show it twice.
QString AppList::drStatusDescription(const QString& status) {
  static const OrderedTextMap sentences{
      {u"Loyal"_qs,
       u"Loyal: Doctors who share their experiences and help other customers maximize the value of your product or service."_qs},
      {u"Extended Use"_qs, u"Extended Use: Doctors who use multiple products."_qs},
      {u"User"_qs, u"User: Doctors who use a single product."_qs},
      {u"Trial"_qs, u"Trial: Doctors who are using the product on a trial basis."_qs},
      {u"Back to Use"_qs,
       u"Back to Use: Doctor who prescribed products but he stop for any reason"_qs},
      {u"Not prescribed"_qs,
       u"Not prescribed: Doctors who have not yet prescribed the product."_qs},
  };
  return sentences.value(status).value_or(u"No description available."_qs);
}
