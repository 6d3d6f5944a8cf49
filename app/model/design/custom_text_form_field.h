#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "widgets/decorated_field.h"
#include "widgets/font_icon.h"
#include "widgets/form_state.h"
#include "widgets/input_formatter.h"
#include "widgets/text_editing_controller.h"

class QLineEdit;
class QPlainTextEdit;

enum class KeyboardType { text, number, phone, emailAddress, multiline, none };

struct CustomTextFormFieldArgs {
  TextEditingController* controller = nullptr;  // required
  QString labelText{};
  QString hintText{};
  std::optional<FontGlyph> prefixIcon{};
  QWidget* suffixIcon = nullptr;  // taken over by the field
  KeyboardType keyboardType = KeyboardType::text;
  bool obscureText = false;
  std::optional<int> maxLines{};  // none: the field grows with its text
  bool enabled = true;
  bool readOnly = false;
  bool showCursor = true;
  bool canRequestFocus = true;
  std::function<std::optional<QString>(const QString&)> validator{};
  std::function<void(const QString&)> onChanged{};
  std::function<void()> onTap{};
  std::function<void()> onEditingComplete{};
  std::optional<Qt::LayoutDirection> textDirection{};                // none: from the text at build
  std::optional<std::vector<TextInputFormatter>> inputFormatters{};  // none: drop "&"
  std::optional<AutovalidateMode> autovalidateMode{};                // none: the form's
  QMargins spacing{20, 10, 20, 10};
  FormKey* form = nullptr;
  std::optional<int> minLines{};  // a multi-line field is never shorter
};

// The text field of every form: the theme's input decoration with label,
// hint and icons, its text in fontStyle16TextField, kept in step with its
// controller both ways. Every edit goes through the input filters. The
// writing direction is decided from the text when the field is built and
// again at each rebuild(). Registers with its form while it exists.
class CustomTextFormField : public QWidget, public FormFieldState {
  Q_OBJECT

 public:
  explicit CustomTextFormField(CustomTextFormFieldArgs args, QWidget* parent = nullptr);
  ~CustomTextFormField() override;

  bool validate() override;
  void reset() override;

  // Re-decides what is decided at build: the direction and the look.
  void rebuild();

  Qt::LayoutDirection textDirection() const { return direction_; }
  QString errorText() const { return decoration_->error(); }
  QString text() const;
  // The editing widget: a QLineEdit for one line, else a QPlainTextEdit.
  QWidget* editor() const;
  QLineEdit* lineEdit() const { return line_; }
  DecoratedField* decoration() const { return decoration_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyEdit();
  void showText(const QString& text);
  void restyle();
  void fitHeight();
  AutovalidateMode mode() const;

  CustomTextFormFieldArgs args_{};
  std::vector<TextInputFormatter> formatters_{};
  QPointer<TextEditingController> controller_{};
  DecoratedField* decoration_{};
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* plain_ = nullptr;
  QWidget* prefix_ = nullptr;
  TextEditValue last_{};
  Qt::LayoutDirection direction_ = Qt::LeftToRight;
  bool applying_ = false;
  bool interacted_ = false;
  QPointer<FormKey> form_;  // the form may go first
};
