/*
 * Shows a warning with a checkbox in its footer and passes the box's state to the caller's action
 * on "Retry". The state travels through a shared flag rather than the widget.
 */
#include "view/drug_store/already_supported_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <memory>

#include "model/design/dialogs.h"
#include "model/theme/apptextstyle.h"
#include "state/navigator.h"

void showAlreadySupportedDialog(const QString& text,
                                std::function<void(bool additionalSupport)> onRetry) {
  // Checked before the footer is created, because that widget has no parent and would be left
  // without an owner.
  if (!Navigator::root()) {
    return;
  }
  auto* footer = new QWidget;
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(0, 4, 0, 0);
  auto* box = new QCheckBox(QStringLiteral("Additional support"), footer);
  box->setObjectName(QStringLiteral("additionalSupport"));
  box->setCursor(Qt::PointingHandCursor);
  fontStyleDefaultBold().applyTo(box);
  row->addStretch();
  row->addWidget(box);
  row->addStretch();
  // The dialog may be gone by the time "Retry" runs its action.
  auto ticked = std::make_shared<bool>(false);
  // The flag starts as false like the box and follows each toggle, so an untouched box reports
  // false.
  QObject::connect(box, &QCheckBox::toggled, box, [ticked](bool on) { *ticked = on; });
  DialogWithBtnExtras extras;
  extras.desc = text;
  extras.footer = footer;
  dialogWithBtn(
      DialogType::warning, QStringLiteral("Already Supported"), QStringLiteral("Cancel"), {},
      QStringLiteral("Retry"),
      [ticked, onRetry] {
        if (onRetry) {
          onRetry(*ticked);
        }
      },
      extras);
}
