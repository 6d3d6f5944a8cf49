#include "model/db/damaged_box.h"

#include <QDir>
#include <optional>
#include <set>

#include "model/design/dialogs.h"

namespace {

// Where opening `box` kept its damaged file, the first time it is asked for
// that box in this process; none afterwards and for a box that opened whole.
std::optional<QString> untoldDamagedCopy(const std::shared_ptr<vesko::BoxBaseImpl>& box) {
  // Held weakly: a box deleted and opened again is another box, with damage of its own.
  static std::set<std::weak_ptr<vesko::BoxBaseImpl>, std::owner_less<>> told;
  if (!box || !box->damagedCopy() || !told.insert(box).second) {
    return std::nullopt;
  }
  return QString::fromStdString(*box->damagedCopy());
}

// The message dialog saying that some saved `things` could not be read and
// where the copy of the file is.
void tellDamagedCopy(const QString& things, const QString& copy) {
  dialogWithoutBtn(QStringLiteral("Attention !!"),
                   QStringLiteral("Some saved %1 could not be read. A copy of the damaged file "
                                  "was kept at %2")
                       .arg(things, QDir::toNativeSeparators(copy)),
                   DialogType::warning);
}

}  // namespace

void tellBoxTrouble(const QString& things,
                    bool readable,
                    const std::shared_ptr<vesko::BoxBaseImpl>& box) {
  if (!readable) {
    dialogWithoutBtn(QStringLiteral("Attention !!"),
                     QStringLiteral("The saved %1 cannot be read.").arg(things),
                     DialogType::warning);
  } else if (const std::optional<QString> copy = untoldDamagedCopy(box)) {
    tellDamagedCopy(things, *copy);
  }
}
