#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <memory>

class CustomDropMenu;
class CustomDropMenuMulti;
class CustomTextFormField;
class DurgStoreFormCon;
class QVBoxLayout;

// The choices of the invoice form that read the cached lists. Every widget is
// owned by its Qt parent; the parts follow the controller through refresh().

// "Pharmacy Name": a searchable choice over the cached pharmacies with a
// refresh button inside, or the waiting view while the list is reloaded.
class PharmacyPart : public QStackedWidget {
  Q_OBJECT

 public:
  PharmacyPart(std::shared_ptr<DurgStoreFormCon> controller, QWidget* parent = nullptr);
  ~PharmacyPart() override;

  void refresh();
  CustomDropMenu* menu() const { return menu_; }

 private:
  QWidget* emptyView();

  std::shared_ptr<DurgStoreFormCon> controller_;
  CustomDropMenu* menu_{};
  QWidget* loading_{};
};

// The drug stores: in the invoice mode the multiple choice with one number
// field per chosen store (or the waiting view while the list is reloaded),
// in the list modes the single choice and "Date Range".
class DrugStorePart : public QStackedWidget {
  Q_OBJECT

 public:
  DrugStorePart(std::shared_ptr<DurgStoreFormCon> controller, QWidget* parent = nullptr);
  ~DrugStorePart() override;

  void refresh();

 private:
  QWidget* invoicePage();
  QWidget* listPage();
  QWidget* emptyView(QWidget* menu);
  void rebuildNumbers();
  void pickDateRange();

  std::shared_ptr<DurgStoreFormCon> controller_;
  QWidget* invoice_{};
  QWidget* list_{};
  QWidget* loading_{};
  CustomDropMenuMulti* stores_{};
  CustomDropMenu* store_{};
  CustomTextFormField* dateRange_{};
  QVBoxLayout* numbersColumn_{};
  QList<QPointer<QWidget>> numbers_;
  int numbersVersion_ = -1;
};
