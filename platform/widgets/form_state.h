#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

// When a form field checks itself.
enum class AutovalidateMode { disabled, always, onUserInteraction };

// A field that takes part in a form's validation.
class FormFieldState {
 public:
  virtual ~FormFieldState() = default;
  // Checks the current value, shows the error (or clears it); true when valid.
  virtual bool validate() = 0;
  virtual void save() {}
  virtual void reset() {}
};

// The state of one form: its fields register themselves while they exist.
// Held by the screen's controller; fields only point to it. UI thread only.
class FormKey : public QObject {
  Q_OBJECT

 public:
  explicit FormKey(AutovalidateMode mode = AutovalidateMode::disabled, QObject* parent = nullptr)
      : QObject(parent), mode_(mode) {}

  AutovalidateMode autovalidateMode() const { return mode_; }
  void setAutovalidateMode(AutovalidateMode mode) { mode_ = mode; }

  void add(FormFieldState* field) { fields_.push_back(field); }
  void remove(FormFieldState* field) { std::erase(fields_, field); }
  int fieldCount() const { return static_cast<int>(fields_.size()); }

  // Validates every field (all of them, so that each shows its error); true
  // when all are valid.
  bool validate() {
    bool valid = true;
    for (FormFieldState* field : std::vector<FormFieldState*>(fields_)) {
      valid = field->validate() && valid;
    }
    return valid;
  }
  void save() {
    for (FormFieldState* field : std::vector<FormFieldState*>(fields_)) {
      field->save();
    }
  }
  void reset() {
    for (FormFieldState* field : std::vector<FormFieldState*>(fields_)) {
      field->reset();
    }
  }

 private:
  AutovalidateMode mode_{};
  std::vector<FormFieldState*> fields_{};
};
