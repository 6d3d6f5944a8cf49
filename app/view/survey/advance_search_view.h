#pragma once

#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CustomDropMenu;
class CustomTextFormField;
class QFrame;
class SearchCon;

// The advanced doctor search ("/AdvanceSearchView", also the home shell's
// Search tab): in a card, the zone choice and the name, pharmacy and
// speciality fields, and "Search", which opens the results of the form when
// it is valid. The form keeps its texts. Uses the registered SearchCon,
// registering one for its route (or the home shell's) when there is none.
class AdvanceSearchView : public Screen {
  Q_OBJECT

 public:
  explicit AdvanceSearchView(QWidget* parent = nullptr);

  void refresh() override;

  CustomDropMenu* zoneField() const { return zone_; }
  CustomTextFormField* nameField() const { return name_; }
  CustomTextFormField* pharmacyField() const { return pharmacy_; }
  CustomTextFormField* specialityField() const { return speciality_; }
  ButtonDownload* searchButton() const { return search_; }

 private:
  CustomTextFormField* textField(const char* objectName,
                                 const QString& hint,
                                 std::unique_ptr<class TextEditingController>& text,
                                 QWidget* parent);
  void restyle();

  std::shared_ptr<SearchCon> controller_;
  QFrame* card_ = nullptr;
  CustomDropMenu* zone_ = nullptr;
  CustomTextFormField* name_ = nullptr;
  CustomTextFormField* pharmacy_ = nullptr;
  CustomTextFormField* speciality_ = nullptr;
  ButtonDownload* search_ = nullptr;
};
