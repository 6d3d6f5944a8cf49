#pragma once

#include <qcoro/qcorotask.h>

#include <QVariant>
#include <functional>

#include "drop_menu_field.h"

struct CustomDropMenuArgs {
  QVariantList items{};
  // Used instead of `items`: called with the search text each time the list opens.
  std::function<QCoro::Task<QVariantList>(QString)> asyncItems{};
  QVariant selectedItem{};
  std::function<QString(const QVariant&)> itemAsString{};  // default the item's own text
  std::function<QWidget*(const QVariant& item, bool selected)> itemBuilder{};
  std::function<void(const QVariant&)> onChanged{};
  std::function<void(const QVariant&)> onSaved{};
  // Called with the chosen item, or an invalid QVariant when none is chosen.
  std::function<std::optional<QString>(const QVariant&)> validator{};
  bool showSearchBox = false;
  TextEditingController* searchController = nullptr;
  std::function<QWidget*()> emptyBuilder{};  // default "Not Found"
  DropMenuField::Common common{};
};

// The items of a list of texts, and back.
QVariantList variantsOf(const QStringList& texts);
QStringList textsOf(const QVariantList& items);

// The ticked items of a multiple choice in the order they were ticked: those
// of `before` still ticked first, then the new ones (the list reports them in
// its own order).
QVariantList inChoiceOrder(const QVariantList& before, const QVariantList& ticked);

// The searchable single-choice drop-down of the forms.
class CustomDropMenu : public DropMenuField {
  Q_OBJECT

 public:
  explicit CustomDropMenu(CustomDropMenuArgs args, QWidget* parent = nullptr);

  QVariant selectedItem() const { return selected_; }
  void setSelectedItem(const QVariant& item);

  bool validate() override;
  void save() override;

  // The debounce of the search box, when the list is open as the field opens it.
  static constexpr int kSearchDebounceMs = 1000;

 protected:
  DropDownPanel::Config panelConfig() override;
  void connectPanel(DropDownPanel* panel) override;
  QString displayText() const override;

 private:
  CustomDropMenuArgs args_{};
  QVariant selected_{};
};

struct CustomDropMenuMultiArgs {
  QVariantList items{};
  std::function<QCoro::Task<QVariantList>(QString)> asyncItems{};
  QVariantList selectedItems{};
  std::function<QString(const QVariant&)> itemAsString{};
  std::function<QWidget*(const QVariant& item, bool selected)> itemBuilder{};
  std::function<void(const QVariantList&)> onChanged{};
  std::function<std::optional<QString>(const QVariantList&)> validator{};
  double textAlignVertical = 0.3;
  bool showSearchBox = false;
  QString title{};
  std::function<QWidget*()> emptyBuilder{};  // default "No result found."
  DropMenuField::Common common{};
};

// The searchable multiple-choice drop-down: tick boxes, a title on top of the
// list, the ticked choices reported as a list.
class CustomDropMenuMulti : public DropMenuField {
  Q_OBJECT

 public:
  explicit CustomDropMenuMulti(CustomDropMenuMultiArgs args, QWidget* parent = nullptr);

  QVariantList selectedItems() const { return selected_; }
  void setSelectedItems(const QVariantList& items);

  bool validate() override;

 protected:
  DropDownPanel::Config panelConfig() override;
  void connectPanel(DropDownPanel* panel) override;
  QString displayText() const override;

 private:
  CustomDropMenuMultiArgs args_{};
  QVariantList selected_{};
};
