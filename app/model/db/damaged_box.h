#pragma once

#include <QString>
#include <memory>

#include "vesko/box.h"
#include "vesko/vesko.h"

// Telling the user, once, that opening a box of their own (notes, tasks)
// found its file damaged: the store kept every whole record, dropped the
// damaged ones after keeping the whole file aside. UI thread only.

// The saved things of a box, as the dialogs name them.
struct SavedThings {
  QString one;   // "note"
  QString many;  // "notes"
};

// What opening the box of the saved `things` found, said in a dialog: a box
// that could not be read at all (not `readable`), or, once, how many of the
// saved things could not be read (or that some could not, when the damaged
// bytes hide which) and the name of the damaged file kept aside. A saved
// thing whose last change could not be read counts, though its earlier
// version is shown; nothing is said when only replaced versions were damaged.
void tellBoxTrouble(const SavedThings& things,
                    bool readable,
                    const std::shared_ptr<vesko::BoxBaseImpl>& box);

// Opens (or returns, when open) a box whose records exist only on this
// device: a damaged file is kept aside before the store rewrites it.
template <class E>
std::shared_ptr<vesko::BoxImpl<E>> openOwnBox(const char* name) {
  auto& engine = vesko::Vesko();
  return engine.isBoxOpen(name) ? engine.box<E>(name)
                                : engine.openBox<E>(name, {.keepDamagedCopy = true});
}
