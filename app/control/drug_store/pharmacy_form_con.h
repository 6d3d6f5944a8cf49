#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

// The pharmacy registration ("/PharmacyFormView"): name, zone, region,
// number and address, checked, then posted to insert_pharmacy.php.
// Registered by its screen and removed with its route; its coroutines keep it
// alive until they end and, after an await, show dialogs or close the screen
// only while it is live. UI thread only.
class PharmacyFormCon : public Controller {
  Q_OBJECT

 public:
  // The texts a pharmacy's name must not hold, in the order they are tried.
  static const QStringList& invalidWords();
  // The first of invalidWords() that `name` holds anywhere, if any.
  static std::optional<QString> invalidWordIn(const QString& name);

  // The checks of the fields: the message, or nothing when valid. The name
  // and the address are checked without their surrounding blanks.
  static std::optional<QString> checkName(const QString& name);
  static std::optional<QString> checkNumber(const QString& number);
  static std::optional<QString> checkAddress(const QString& address);
  std::optional<QString> checkZone() const;
  std::optional<QString> checkRegion() const;

  void chooseZone(const QString& zone);
  void chooseRegion(const QVariantMap& region);

  // The regions of the chosen zone (an empty zone when none is chosen yet),
  // asked afresh, whose "region" holds `query`: maps {"region", "zone"}, a
  // null region as "No Info". Any failure gives none.
  QCoro::Task<QList<QVariantMap>> getRegionData(QString query);

  // Checks the form and registers the pharmacy: success closes the screen
  // with its dialog, a refusal shows the backend's message; the form stays
  // filled otherwise.
  QCoro::Task<> insertPharmacy();

  TextEditingController nameController;
  TextEditingController zoneController;
  TextEditingController regionController;
  TextEditingController numberController;
  TextEditingController addressController;
  FormKey formKey;
};
