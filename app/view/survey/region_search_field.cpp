/*
 * Ties one text field to a region list: the field edits the controller's own search text, and a
 * change runs filterData. Both ties are bare, a raw pointer and a captured reference, so neither
 * keeps the controller alive.
 */
#include "view/survey/region_search_field.h"

#include <QLineEdit>

#include "control/survey/region_list_con.h"
#include "model/design/custom_text_form_field.h"
#include "model/theme/app_icons.h"

CustomTextFormField* regionSearchField(RegionListCon& controller, QWidget* parent) {
  auto* field = new CustomTextFormField(
      {.controller = controller.search.get(),
       .labelText = QStringLiteral("Search"),
       .prefixIcon = AppIcons::magnifier(),
       .maxLines = 1,
       .onChanged = [&controller](const QString& text) { controller.filterData(text); }},
      parent);
  field->setObjectName(QStringLiteral("regionSearchField"));
  field->lineEdit()->setObjectName(QStringLiteral("regionSearch"));
  return field;
}
