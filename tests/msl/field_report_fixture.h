/*
 * Supplies backend rows, edit arguments and a test base whose values agree with one another, so a
 * test can compare what a screen shows or sends with known data. The free functions build JSON for
 * the fake backend's answers, while the base class readies the local boxes and shortens the typing
 * delay on top of the inherited set-up. Snackbars are recorded as they appear and then closed, so
 * a test reads their texts afterwards from one list. A derived set-up has to run this one first,
 * because it opens the product box that the tests then fill.
 */
#pragma once

// The field-report screens against the fake backend, signed in as the demo
// MSL (id "7"): the author list, the report grid and the form with its
// doctor cache "DrNameBox" and the product cache "item".
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "model/db/dr_name_for_msl.h"
#include "msl_fixture.h"
#include "view/msl/field_doctor_field.h"
#include "view/msl/field_report_form_view.h"
#include "widgets/type_ahead_field.h"

// The defaults describe a report of the signed-in user; pass another byId and by for a colleague's
// row. The evaluation is a JSON number here, while the edit arguments carry it as text.
inline QJsonObject fieldRow(int id,
                            const QString& date,
                            int byId = 7,
                            const QString& drName = QStringLiteral("Dr. Ali Hassan"),
                            const QString& by = QStringLiteral("Omar Saleh")) {
  return QJsonObject{{"field_id", id},
                     {"field_date", date},
                     {"field_med_rep_name", "Rana Haddad"},
                     {"field_dr_name", drName},
                     {"field_zone", "البصرة"},
                     {"field_region", "Al-Ashar"},
                     {"field_items", "Cardiolol 50 mg, Atorvex 20 mg"},
                     {"field_evaluation", 8},
                     {"field_notes", "Asked for the leaflet."},
                     {"field_by", by},
                     {"field_by_id", byId}};
}

// The form's edit arguments of fieldRow(id, date).
inline QVariantMap fieldEditArguments(int id, const QString& date) {
  // Repeats fieldRow's default values by hand, so a change to one has to be made in both. The id
  // and the evaluation are text here: id 12 becomes "12" and the row's 8 becomes "8".
  return {{"isEdit", true},
          {"fieldID", QString::number(id)},
          {"date", date},
          {"medRepName", "Rana Haddad"},
          {"drName", "Dr. Ali Hassan"},
          {"zone", "البصرة"},
          {"region", "Al-Ashar"},
          {"items", "Cardiolol 50 mg, Atorvex 20 mg"},
          {"notes", "Asked for the leaflet."},
          {"evaluation", "8"}};
}

// The date list as the backend answers it, in the given order.
inline QJsonObject fieldDates(const QStringList& dates) {
  QJsonArray rows;
  for (const QString& date : dates) {
    rows.append(QJsonObject{{"formatted_date", date}});
  }
  return successWith(rows);
}

// The caller has to name the zone, while pharmacy and region may be varied to tell doctors of one
// zone apart.
inline QJsonObject doctorRow(int id,
                             const QString& name,
                             const QString& zone,
                             const QString& pharmacy = QStringLiteral("Al-Shifa Pharmacy"),
                             const QString& region = QStringLiteral("Al-Ashar")) {
  return QJsonObject{{"survey_id", id},         {"survey_name", name},
                     {"survey_region", region}, {"survey_pharmacy", pharmacy},
                     {"survey_class", "A"},     {"survey_speciality", "Cardiology"},
                     {"survey_zone", zone}};
}

class FieldReportTest : public MslTest {
 public:
  // The paths are public because parameter tables name them from outside the class, as in
  // FieldReportTest::kDrname.
  static constexpr const char* kFieldByName = "/API/msl/field_by_name.php";
  static constexpr const char* kFieldDates = "/API/msl/field_date_group.php";
  static constexpr const char* kFieldDetails = "/API/msl/field_details.php";
  static constexpr const char* kFieldInsert = "/API/msl/field_insert.php";
  static constexpr const char* kFieldEdit = "/API/msl/field_edit.php";
  static constexpr const char* kFieldDelete = "/API/msl/field_delete.php";
  static constexpr const char* kDrname = "/API/report/drname.php";
  static constexpr const char* kItems = "/API/report/report_item.php";

 protected:
  void SetUp() override {
    MslTest::SetUp();
    // A local static runs its initializer once, so the adapter is registered one time per process
    // however many tests pass through SetUp.
    static const bool registered = [] {
      vesko::Vesko().registerAdapter(std::make_shared<DrNameForMSLAdapter>());
      return true;
    }();
    (void)registered;
    vesko::Vesko().openBox<std::string>("item");
    // With a debounce of one millisecond the suggestions follow the typed keys almost at once,
    // which keeps the wait in chooseDoctor short.
    TimeLimits::current().typeAheadDebounceMs = 1;
    // Qt drops the connection once host_ is destroyed, which keeps the captured this from being
    // called through the shared overlay host after that.
    QObject::connect(&OverlayHost::instance(), &OverlayHost::snackbarShown, &host_,
                     [this](QWidget* shown) {
                       auto* label = shown->findChild<QLabel*>("snackMessage");
                       // A snackbar without the label still adds an empty entry, so an emptiness
                       // check on the list notices it too.
                       snacks_ << (label ? label->text() : QString());
                       // The next one shows only once this one goes.
                       QTimer::singleShot(0, &OverlayHost::instance(),
                                          [] { OverlayHost::instance().closeCurrent(); });
                     });
  }

  std::vector<const char*> openedBoxes() const override { return {"userBox", "DrNameBox", "item"}; }

  // Opens the box if no screen has done so yet, so a test can look into the cache even when the
  // form did not touch it.
  static std::shared_ptr<vesko::BoxImpl<DrNameForMSL>> doctorBox() {
    auto& engine = vesko::Vesko();
    return engine.isBoxOpen("DrNameBox") ? engine.box<DrNameForMSL>("DrNameBox")
                                         : engine.openBox<DrNameForMSL>("DrNameBox");
  }
  // The names of the cached doctors, in box order.
  static QStringList cachedDoctors() {
    QStringList names;
    for (const std::shared_ptr<DrNameForMSL>& doctor : doctorBox()->values()) {
      names << storedText(doctor->surveyName());
    }
    return names;
  }

  // Types `text` into the doctor field and picks the suggestion `title`.
  static bool chooseDoctor(FieldReportFormView* form, const QString& text, const QString& title) {
    // The text goes in as key presses after a clear, so the field reacts as it does to a user and
    // nothing typed earlier remains. The result is false both when no rows arrive in time and when
    // the title is not among them.
    TypeAheadField* field = form->doctorField()->typeAhead();
    field->lineEdit()->setFocus();
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
    if (!runUntil([&] {
          return field->isPopupOpen() && field->popup()->state() == TypeAheadPopup::State::rows;
        })) {
      return false;
    }
    for (int row = 0; row < field->popup()->model()->rowCount(); ++row) {
      if (field->popup()->model()->rowAt(row).title == title) {
        field->pick(row);
        return true;
      }
    }
    return false;
  }

  // The messages of the snackbars shown so far, in order.
  QStringList snacks_;
};
