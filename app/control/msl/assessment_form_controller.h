#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <array>
#include <memory>
#include <optional>

#include "control/form_encoder.h"
#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;

// The assessment form ("/AssessmentFormView"): a new assessment of a
// representative from the user cache without route arguments, or the edit
// of the quartile and scores of the one its map names ({isEditing: true,
// assessmentID, name, zone, quartile, a1 ... a6, aTotal}). The mode is fixed
// at start. The quarter, the year and the quartile text stay in step both
// ways. A confirmed save that the backend takes closes the route with "done".
// Registered by its screen and removed with its route. UI thread only.
class AssessmentFormController : public Controller {
  Q_OBJECT

 public:
  // One scored criterion: its request field, label, hint and maximum.
  struct Criterion {
    const char* field;
    const char* label;
    const char* hint;
    int maximum;
  };
  static const std::array<Criterion, 6>& criteria();

  AssessmentFormController();

  // Reads the route arguments once, then keeps quarter and year in step with
  // the quartile text.
  void onInit() override;

  // The cached representatives whose name contains `filter` (letter case
  // counts), in list order; the users are downloaded first when none are
  // cached.
  QCoro::Task<QVariantList> getUserData(QString filter);
  // Downloads the user list again, reloading meanwhile.
  QCoro::Task<> updateUserList();
  // Takes a chosen representative's name, zone and identifier (empty when the
  // entry has none).
  void chooseUser(const QVariantMap& user);
  // The chooser's check: a representative with an identifier is chosen.
  static std::optional<QString> checkUser(const QVariant& chosen);

  void chooseQuarter(const QString& chosen);
  void chooseYear(const QString& chosen);

  // A score's check, in order: empty; not a whole number (blanks and
  // fractions count as not one); above `maximum`. Zero and negative scores
  // pass.
  static std::optional<QString> validatePoints(const QString& value, int maximum);
  // The sum of the six scores; nothing while one of them does not pass.
  std::optional<qint64> totalScore() const;

  // Checks the form; says what is missing, or asks for the summary's
  // "Proceed", which saves. Does nothing while a save is under way.
  QCoro::Task<> sendAssessment();
  // Posts the assessment; on "success" closes the form with "done" and says
  // so, on another answer says so and stays. A "Proceed" while a save is
  // under way (a second summary) does nothing.
  QCoro::Task<> saveAssessment();

  // The fields of the save, in the backend's order.
  FormFields insertFields() const;
  FormFields editFields() const;

  TextEditingController name;
  TextEditingController zone;
  TextEditingController userID;
  TextEditingController quarter;
  TextEditingController year;
  TextEditingController quartile;
  std::array<TextEditingController, 6> scores;  // a1 to a6, as typed
  FormKey formKey;
  bool sending = false;  // the button reads "Please Wait....", also after a save got no answer
  bool saving = false;   // a save request is under way
  bool isEditing = false;
  bool hasArguments = false;  // the button reads "Update"
  bool reloaded = false;
  bool reloading = false;
  QString assessmentID;  // of an edit
  std::shared_ptr<MyService> service;

 private:
  // Writes a quartile text's two parts back into quarter and year.
  void followQuartile(const QString& text);
  bool validateForm();
};
