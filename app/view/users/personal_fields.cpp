/*
 * Builds the shared form pieces: a card that paints its own shadow and fill, and inputs preset for
 * dates and for the home zone. The two input builders connect the widget to a text controller they
 * do not own, and their callbacks keep the raw pointer, so that controller must outlive the
 * widget.
 */
#include "personal_fields.h"

#include <QDate>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "model/auth/user_rules.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/function/date_pick.h"
#include "model/list/applist.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/async.h"

FormCard::FormCard(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("formCard"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 16, 0, 16);
  column_->setSpacing(0);
}

void FormCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset leaves room for the shadow: the widest outline reaches 1.5 pixels past the sides and
  // 2.4 below the bottom, plus half the pen's width.
  const QRectF card = QRectF(rect()).adjusted(2, 1, -2, -3);
  painter.setBrush(Qt::NoBrush);
  for (int i = 1; i <= 3; ++i) {
    // The outlines fade as they grow, with alpha 22, 14 and 6 for i = 1, 2 and 3 and radii of 21,
    // 22 and 23.
    painter.setPen(QPen(QColor(0, 0, 0, 30 - 8 * i), 1));
    painter.drawRoundedRect(card.adjusted(-i * 0.5, i * 0.3, i * 0.5, i * 0.8), 20 + i, 20 + i);
  }
  QPainterPath path;
  path.addRoundedRect(card, 20, 20);
  // Filled last, so the card covers the parts of the outlines that fall inside it.
  painter.fillPath(path, AppTheme::current().cardColor);
}

void addCaptioned(QVBoxLayout* column, const QString& caption, QWidget* field) {
  column->addWidget(new CustomTextLabel(caption, column->parentWidget()));
  column->addWidget(field);
}

CustomTextFormField* datePickField(TextEditingController* controller,
                                   const QString& hint,
                                   int year,
                                   FormKey* form,
                                   QWidget* parent) {
  CustomTextFormFieldArgs args;
  args.controller = controller;
  args.hintText = hint;
  args.prefixIcon = AppIcons::calendar();
  // Typing is switched off along with the cursor, which leaves the picker as the way to enter a
  // date.
  args.keyboardType = KeyboardType::none;
  args.maxLines = 1;
  args.showCursor = false;
  args.validator = [](const QString& value) { return validRequired(value); };
  args.onTap = [controller, year] {
    detach(datePickSynf(controller, {QDate(year, 1, 1), DatePicker::View::decade}));
  };
  args.form = form;
  auto* field = new CustomTextFormField(args, parent);
  field->editor()->setCursor(Qt::PointingHandCursor);
  return field;
}

CustomDropMenu* addressMenu(TextEditingController* adress,
                            const QString& hint,
                            FormKey* form,
                            QWidget* parent) {
  QVariantList zones;
  for (const QString& zone : AppList::zonesList()) {
    zones << zone;
  }
  CustomDropMenuArgs args;
  args.items = zones;
  // With no text yet, selectedItem stays unset rather than becoming an empty choice.
  if (!adress->text().isEmpty()) {
    args.selectedItem = adress->text();
  }
  args.onChanged = [adress](const QVariant& item) { adress->setText(item.toString()); };
  args.validator = [](const QVariant& item) { return validAddress(item); };
  args.showSearchBox = true;
  args.common.hintText = hint;
  args.common.prefixIcon = AppIcons::house();
  args.common.form = form;
  return new CustomDropMenu(args, parent);
}
