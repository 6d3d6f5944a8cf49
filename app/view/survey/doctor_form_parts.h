#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <optional>

class CustomDropMenu;
class CustomDropMenuMulti;
class CustomTextFormField;
class FormKey;
class QLabel;
class QToolButton;
class TextEditingController;

// The pieces that the doctor insert and edit forms share. Every widget is
// owned by its Qt parent.

// The centred heading of two lines in fontStyle20w500 over a downward arrow.
class DoctorFormHeading : public QWidget {
  Q_OBJECT

 public:
  DoctorFormHeading(const QString& first, const QString& second, QWidget* parent = nullptr);

  // Re-reads the look of the mode in effect.
  void restyle();

 private:
  QLabel* text_{};
  QLabel* arrow_{};
};

// A one-line text field of the forms; `required` gives it the check
// "This is required".
CustomTextFormField* doctorTextField(TextEditingController* text,
                                     const QString& hint,
                                     const char* name,
                                     bool required,
                                     FormKey* form,
                                     QWidget* parent);

struct DoctorChoice {
  QStringList items;
  QString hint;
  QVariant selected;                        // invalid: nothing chosen
  TextEditingController* target = nullptr;  // receives each choice
  QString message;                          // when nothing is chosen
  bool showSearchBox = false;
  QWidget* prefixButton = nullptr;
  const char* name = "";
};

// A single-choice drop-down that writes its choice into `target`.
CustomDropMenu* doctorChoiceMenu(const DoctorChoice& choice, FormKey* form, QWidget* parent);

// The days off, written into `off` joined with ", " on every change.
// `required` gives it the check "This is required".
CustomDropMenuMulti* daysOffMenu(TextEditingController* off,
                                 const QString& title,
                                 const QString& hint,
                                 const QStringList& selected,
                                 bool required,
                                 FormKey* form,
                                 QWidget* parent);

// The help button of the status field; a click opens the status help.
QToolButton* statusHelpButton(QWidget* parent = nullptr);

// The sentence that explains a status, "No description available." for a
// text that is none.
QString getStatusDescription(const QString& status);

// The dialog "Dr's Status": each status with its sentence, and "Close".
void showStatusHelp();
