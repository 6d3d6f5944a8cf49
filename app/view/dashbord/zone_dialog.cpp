/*
 * Opens a dialog for choosing zones. showZoneDialog hands the dialog a builder, zoneBody creates
 * the widgets when that builder runs, and each change of the choice goes as text into the caller's
 * controller, where onUpdate can find it.
 */
#include "view/dashbord/zone_dialog.h"

#include <QPointer>
#include <QVBoxLayout>

#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/dialogs.h"
#include "model/list/applist.h"
#include "model/theme/apptheme.h"
#include "widgets/text_editing_controller.h"

namespace {

// The preselected zones are ticked, but this function does not write them to target; the text is
// written in onChanged.
QWidget* zoneBody(const QStringList& preselected,
                  const QPointer<TextEditingController>& target,
                  const std::function<QCoro::Task<>()>& onUpdate) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  CustomDropMenuMultiArgs args;
  for (const QString& each : AppList::zonesList()) {
    args.items << each;
  }
  for (const QString& each : preselected) {
    args.selectedItems << each;
  }
  args.showSearchBox = true;
  args.common.hintText = QStringLiteral("Enter Zone(s)");
  args.onChanged = [target](const QVariantList& ticked) {
    if (target) {
      // Replaces the whole text: ticking "A" and "B" gives "A, B", and no ticks give an empty
      // text.
      target->setText(textsOf(ticked).join(QStringLiteral(", ")));
    }
  };
  auto* zones = new CustomDropMenuMulti(std::move(args), body);
  zones->setObjectName(QStringLiteral("zoneChoice"));
  column->addWidget(zones);
  auto* update =
      new ButtonDownload(QStringLiteral("Update Zone"), onUpdate, AppColor::peach, false, body);
  update->button()->setObjectName(QStringLiteral("updateZone"));
  column->addWidget(update);
  return body;
}

}  // namespace

int showZoneDialog(const QStringList& preselected,
                   TextEditingController* zone,
                   std::function<QCoro::Task<>()> onUpdate) {
  // A QPointer turns null when the controller is destroyed, which is what the test in onChanged
  // relies on.
  QPointer<TextEditingController> target(zone);
  // The builder captures by value, so it does not depend on this function's parameters after the
  // return.
  return dialogWithBody(
      DialogType::noHeader, QStringLiteral("Update Zone"), QString(),
      [preselected, target, onUpdate] { return zoneBody(preselected, target, onUpdate); });
}
