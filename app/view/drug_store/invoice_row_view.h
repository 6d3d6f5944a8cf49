#pragma once

#include <QWidget>
#include <memory>

class CustomDropMenu;
class CustomTextFormField;
class DurgStoreFormCon;
class QCheckBox;
struct InvoiceRow;

// One item row of the invoice form, between two dividers: "Item <n>", while
// an alternative is asked for "Alternative Item <n>", the box "Alternative
// Item <n>", and "Qty", "Custom Bounce" and the read-only "Bounce" side by
// side. Its fields check themselves in the row's own form. Built once for
// the row at `index`; refresh() follows the row's record.
class InvoiceRowView : public QWidget {
  Q_OBJECT

 public:
  InvoiceRowView(std::shared_ptr<DurgStoreFormCon> controller,
                 int index,
                 QWidget* parent = nullptr);
  ~InvoiceRowView() override;

  void refresh();
  int index() const { return index_; }
  // The row record it was built for.
  const InvoiceRow* record() const { return record_; }
  CustomDropMenu* itemMenu() const { return item_; }
  CustomDropMenu* alternativeMenu() const { return alternative_; }
  QCheckBox* alternativeBox() const { return box_; }

 private:
  std::shared_ptr<DurgStoreFormCon> controller_;
  int index_;
  const InvoiceRow* record_;
  CustomDropMenu* item_{};
  CustomDropMenu* alternative_{};
  QCheckBox* box_{};
  CustomTextFormField* qty_{};
  CustomTextFormField* custom_{};
  CustomTextFormField* bounce_{};
};
