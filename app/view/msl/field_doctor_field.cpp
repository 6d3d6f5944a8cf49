/*
 * Joins a type-ahead field to the form controller. Typed text goes to fieldDoctorSuggestions(),
 * which wraps the controller's matches in variants; a picked one is unwrapped by fieldDoctorOf()
 * and handed to chooseDoctor(). The text field works on drSearch while its check reads drName,
 * which keeps the search text and the chosen doctor apart.
 */
#include "view/msl/field_doctor_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "control/msl/field_report_form_con.h"
#include "model/db/dr_name_for_msl.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/type_ahead_look.h"
#include "model/theme/apptextstyle.h"
#include "widgets/plain_text.h"
#include "widgets/type_ahead_field.h"

namespace {

// A variant that holds another type gives a null pointer, which is why the handler of a pick tests
// the result before using it.
std::shared_ptr<DrNameForMSL> fieldDoctorOf(const QVariant& item) {
  return item.value<std::shared_ptr<DrNameForMSL>>();
}

// Nothing is awaited here: the matches are there as soon as getDataLoca() returns. The coroutine
// form only supplies the task that the suggestions callback has to return.
QCoro::Task<QVariantList> fieldDoctorSuggestions(std::shared_ptr<FieldReportFormCon> controller,
                                                 QString text) {
  const auto found = controller->getDataLoca(text);
  QVariantList items;
  items.reserve(found.size());
  for (const auto& doctor : found) {
    items << QVariant::fromValue(doctor);
  }
  co_return items;
}

}  // namespace

FieldDoctorField::FieldDoctorField(std::shared_ptr<FieldReportFormCon> controller, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)) {
  // The parameter has been moved from by now and is empty, so everything below has to go through
  // controller_.
  FieldReportFormCon* con = controller_.get();
  auto source = [owner = controller_](QString text) { return fieldDoctorSuggestions(owner, text); };
  TypeAheadField::Config config{
      .suggestions = source,
      .rowOf = [](const QVariant& item) { return doctorSuggestion(fieldDoctorOf(item).get()); },
      .fieldBuilder =
          [this, con] {
            text_ = new CustomTextFormField({.controller = &con->drSearch,
                                             .hintText = QStringLiteral("Name of Doctor's"),
                                             .maxLines = 1,
                                             // The doctor chosen counts, not what is typed.
                                             .validator =
                                                 [con](const QString&) {
                                                   return FieldReportFormCon::checkDoctor(
                                                       con->drName.text());
                                                 },
                                             .form = &con->formKey});
            return text_;
          },
      .emptyBuilder = [this](const QString&) { return noDoctorFound(); },
      .look = typeAheadLook()};
  typeAhead_ = new TypeAheadField(std::move(config), this);
  typeAhead_->setObjectName(QStringLiteral("doctorLookUp"));
  // text_ is set by the fieldBuilder callback and nowhere else. This line therefore relies on the
  // builder having run while the TypeAheadField was constructed; a builder called later would
  // leave text_ null here.
  typeAhead_->setAnchor(text_->decoration());
  typeAhead_->lineEdit()->setObjectName(QStringLiteral("fieldDoctorSearch"));
  // A pick writes the line edit itself; the choice goes to the controller here.
  connect(typeAhead_, &TypeAheadField::picked, con, [con](const QVariant& item) {
    if (const auto doctor = fieldDoctorOf(item)) {
      con->chooseDoctor(*doctor);
    }
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(typeAhead_);
}

// Builds a new view on each call, so the message is the one the controller gives at that moment.
// The view has no parent and is left to the type-ahead field to place.
QWidget* FieldDoctorField::noDoctorFound() const {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(8, 14, 8, 14);
  auto* label = new PlainLabel(controller_->noDoctorText(), view);
  label->setObjectName(QStringLiteral("noDoctorText"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  fontStyle15Bold().applyTo(label);
  column->addWidget(label);
  return view;
}

// Renews the look only; the search text and the chosen doctor stay as they are.
void FieldDoctorField::refresh() {
  typeAhead_->setLook(typeAheadLook());
}
