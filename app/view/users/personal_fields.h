#pragma once

#include <QFrame>

class CustomDropMenu;
class CustomTextFormField;
class FormKey;
class QVBoxLayout;
class TextEditingController;

// The pieces that the first-login form and the profile edit share. Every
// widget is owned by its Qt parent.

// The rounded card that holds a form, in the theme's card colour.
class FormCard : public QFrame {
  Q_OBJECT

 public:
  explicit FormCard(QWidget* parent = nullptr);

  QVBoxLayout* column() const { return column_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVBoxLayout* column_{};
};

// The caption (CustomTextLabel) and under it the field.
void addCaptioned(QVBoxLayout* column, const QString& caption, QWidget* field);

// A date field without keyboard: a tap opens the date picker in its decade
// view on `year`, which writes the chosen date into `controller`
// ("yyyy-M-d"); empty gives "This is required".
CustomTextFormField* datePickField(TextEditingController* controller,
                                   const QString& hint,
                                   int year,
                                   FormKey* form,
                                   QWidget* parent);

// The home zone: a searchable drop-down of the zones (without the country)
// that writes the choice into `adress` and starts on its current text;
// nothing chosen gives "This Is Required".
CustomDropMenu* addressMenu(TextEditingController* adress,
                            const QString& hint,
                            FormKey* form,
                            QWidget* parent);
