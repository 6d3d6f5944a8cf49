/*
 * Joins a type-ahead line with two icon buttons whose state depends on whether the controller has
 * a chosen doctor. Typed text goes to the controller for suggestions, a pick goes to
 * chooseDoctor(), and an empty result offers a reload or a new doctor. The widget stores no choice
 * of its own: refresh() and restyle() read chosenDoctor() anew, so refresh() has to follow a
 * change of doctor.
 */
#include "view/report/doctor_look_up.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/report/dailyreport_form_con.h"
#include "model/design/action_buttons.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/type_ahead_look.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "view/report/report_icons.h"
#include "widgets/type_ahead_field.h"

namespace {

// Gives a null pointer when the item holds no doctor, so callers check before they dereference it.
std::shared_ptr<DrnameForTest> doctorOf(const QVariant& item) {
  return item.value<std::shared_ptr<DrnameForTest>>();
}

QToolButton* lookUpIconButton(const char* name, int size, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  // A click on the icon leaves the keyboard focus where it is, for instance in the search line.
  button->setFocusPolicy(Qt::NoFocus);
  button->setIconSize(QSize(size, size));
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  return button;
}

}  // namespace

DoctorLookUp::DoctorLookUp(std::shared_ptr<DailyReporFormtCon> controller, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)) {
  DailyReporFormtCon* con = controller_.get();
  // Made before the type-ahead field because fieldBuilder passes it on as the suffix icon; it has
  // no parent at this point.
  clear_ = lookUpIconButton("clearDoctor", 25, nullptr);
  clear_->setToolTip(QStringLiteral("Clear"));
  connect(clear_, &QToolButton::clicked, con, &DailyReporFormtCon::clearDoctor);

  // The source holds shared ownership, so the controller stays alive as long as the type-ahead
  // field keeps this function.
  auto source = [owner = controller_](QString text) {
    return owner->doctorSuggestions(std::move(text));
  };
  TypeAheadField::Config config{
      .suggestions = source,
      .rowOf = [](const QVariant& item) { return doctorSuggestion(doctorOf(item).get()); },
      .fieldBuilder =
          [this, con] {
            text_ = new CustomTextFormField({.controller = &con->doctorSearch,
                                             .hintText = QStringLiteral("Doctor or Pharmacy Name"),
                                             .suffixIcon = clear_,
                                             .maxLines = 1});
            return text_;
          },
      .emptyBuilder = [this](const QString& text) { return noDoctorFound(text); },
      .look = typeAheadLook()};
  // fieldBuilder has to run inside this constructor: it sets text_, which the next lines use
  // unchecked.
  typeAhead_ = new TypeAheadField(std::move(config), this);
  typeAhead_->setObjectName(QStringLiteral("doctorLookUp"));
  typeAhead_->setAnchor(text_->decoration());
  QLineEdit* line = typeAhead_->lineEdit();
  line->setObjectName(QStringLiteral("doctorSearch"));
  line->setAlignment(Qt::AlignCenter);
  // A pick writes the line edit itself; the choice goes to the controller here.
  connect(typeAhead_, &TypeAheadField::picked, con, [con](const QVariant& item) {
    if (const auto doctor = doctorOf(item)) {
      con->chooseDoctor(*doctor);
    }
  });

  leading_ = lookUpIconButton("doctorLeading", 22, text_->decoration());
  text_->decoration()->row()->insertWidget(0, leading_, 0, Qt::AlignVCenter);
  connect(leading_, &QToolButton::clicked, con, [con] {
    // The choice is read at the moment of the click, so the action follows the controller even if
    // the icon has not been refreshed yet.
    if (con->chosenDoctor().isEmpty()) {
      detach(con->fetchDrData());
    } else {
      detach(con->editDoctor());
    }
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(typeAhead_);
  // A theme change alters only icons and colours, so it goes straight to restyle() without the
  // tooltips and visibility that refresh() also sets.
  connect(&Appearance::instance(), &Appearance::themeChanged, this, &DoctorLookUp::restyle);
  refresh();
}

QWidget* DoctorLookUp::noDoctorFound(const QString& text) {
  DailyReporFormtCon* con = controller_.get();
  // Read once per view, so that the text, the button's caption and its action agree even if
  // offerReload changes while the view is open.
  const bool reload = con->offerReload;
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("noDoctorFound"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(8, 12, 8, 12);
  column->setSpacing(10);
  auto* label =
      new QLabel(reload ? QStringLiteral("No results found for \"%1\"").arg(text)
                        : QStringLiteral("No results found. Please add new doctors below."),
                 view);
  label->setObjectName(QStringLiteral("noDoctorText"));
  // The label can contain what the user typed; as plain text, a search for "<b>" shows those
  // characters and is not taken as markup.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  fontStyle15Bold().applyTo(label);
  column->addWidget(label);
  // typeAhead_ is assigned only when the field's constructor has returned, so this view must not
  // be built during that constructor; the lambda would capture a null pointer.
  TypeAheadField* field = typeAhead_;
  auto* button = new CustomActionButton(
      reload ? QStringLiteral("Reload Doctor's List") : QStringLiteral("Add new Doctor"),
      [con, field, reload] {
        // `reload` was captured by value, so this still works if closing the popup leads to the
        // view being deleted later.
        field->closePopup();
        detach(reload ? con->fetchDrData() : con->insertNewDoctro());
      },
      AppColor::peach, view);
  button->setObjectName(reload ? QStringLiteral("reloadDoctors") : QStringLiteral("addNewDoctor"));
  column->addWidget(button, 0, Qt::AlignHCenter);
  return view;
}

void DoctorLookUp::refresh() {
  const bool chosen = !controller_->chosenDoctor().isEmpty();
  leading_->setToolTip(chosen ? QStringLiteral("Edit the doctor")
                              : QStringLiteral("Reload Doctor's List"));
  clear_->setVisible(chosen);
  restyle();
}

void DoctorLookUp::restyle() {
  const bool chosen = !controller_->chosenDoctor().isEmpty();
  const QColor icon = Appearance::instance().isDark() ? AppColor::peach : QColor(Qt::black);
  leading_->setIcon(
      glyphIcon(chosen ? ReportIcons::editDocument() : ReportIcons::reload(), icon, 22));
  clear_->setIcon(glyphIcon(ReportIcons::cancel(), icon, 25));
  typeAhead_->setLook(typeAheadLook());
}
