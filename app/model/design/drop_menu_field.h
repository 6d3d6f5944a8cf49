#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "widgets/decorated_field.h"
#include "widgets/drop_down_panel.h"
#include "widgets/font_icon.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class QLabel;

// The closed field shared by the single and the multiple-choice drop-downs:
// decorated like a text field, showing the chosen text or the hint, opening
// its list on a click. Subclasses say what the list holds and what a choice
// does. Registers with its form while it exists.
class DropMenuField : public QWidget, public FormFieldState {
  Q_OBJECT

 public:
  struct Common {
    QString labelText{};
    QString hintText{};
    std::optional<FontGlyph> prefixIcon{};
    QWidget* prefixIconButton = nullptr;  // used when prefixIcon is absent
    Qt::Alignment textAlign = Qt::AlignLeading;
    QMargins spacing{20, 10, 20, 10};
    FormKey* form = nullptr;
    std::optional<AutovalidateMode> autovalidateMode{};
  };

  DropMenuField(Common common, QWidget* parent);
  ~DropMenuField() override;

  // Opens the list (again, when it is open already).
  void open();
  void closeMenu();
  DropDownPanel* panel() const { return panel_; }
  bool isOpen() const { return panel_ != nullptr; }
  QString shownText() const;
  QString errorText() const { return decoration_->error(); }
  DecoratedField* decoration() const { return decoration_; }

 protected:
  virtual DropDownPanel::Config panelConfig() = 0;
  virtual void connectPanel(DropDownPanel* panel) = 0;
  virtual QString displayText() const = 0;

  // After a choice: shows it and validates when the mode asks for it.
  void chosenChanged();
  void setError(const std::optional<QString>& error);
  AutovalidateMode mode() const;
  DropDownPanel::Look panelLook(bool blackInDark) const;
  QWidget* searchBox(TextEditingController* controller,
                     const QString& label,
                     const QString& hint) const;

  // Re-reads the look and the shown text.
  void restyle();

  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  Common common_{};

 private:
  DecoratedField* decoration_{};
  QLabel* text_{};
  QLabel* prefix_ = nullptr;
  QLabel* caret_{};
  QPointer<DropDownPanel> panel_{};
  bool interacted_ = false;
  QPointer<FormKey> form_;  // the form may go first
};
