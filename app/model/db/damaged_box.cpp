#include "model/db/damaged_box.h"

#include <QFileInfo>
#include <set>

#include "model/design/dialogs.h"

namespace {

// True the first time it is asked for `box` in this process when its open
// kept a damaged file aside; false afterwards and for a box that opened whole.
bool untold(const std::shared_ptr<vesko::BoxBaseImpl>& box) {
  // Held weakly: a box deleted and opened again is another box, with damage of its own.
  static std::set<std::weak_ptr<vesko::BoxBaseImpl>, std::owner_less<>> told;
  return box && box->damagedCopy() && told.insert(box).second;
}

}  // namespace

void tellBoxTrouble(const SavedThings& things,
                    bool readable,
                    const std::shared_ptr<vesko::BoxBaseImpl>& box) {
  if (!readable) {
    dialogWithoutBtn(QStringLiteral("Attention !!"),
                     QStringLiteral("The saved %1 cannot be read.").arg(things.many),
                     DialogType::warning);
    return;
  }
  if (!untold(box)) {
    return;
  }
  // The records whose saved state could not be read, never the frames: a note is stored
  // whole at every keystroke, so its frames are many, and those it replaced lose nothing.
  const auto unread = static_cast<qulonglong>(box->unreadKeys().size());
  if (unread == 0 && !box->unreadUncounted()) {
    return;
  }
  // The file's name only: the folder is the machine's, not the user's concern.
  const QString copy = QFileInfo(QString::fromStdString(*box->damagedCopy())).fileName();
  // Damaged bytes that hid which records they held: a count would be a guess.
  const QString what = box->unreadUncounted()
                           ? QStringLiteral("Some saved %1 could not be read.").arg(things.many)
                           : QStringLiteral("%1 saved %2 could not be read.")
                                 .arg(unread)
                                 .arg(unread == 1 ? things.one : things.many);
  dialogWithoutBtn(QStringLiteral("Attention !!"),
                   QStringLiteral("%1 A copy of the damaged file was kept as %2.").arg(what, copy),
                   DialogType::warning);
}
