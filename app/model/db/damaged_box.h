#pragma once

#include <QString>
#include <memory>

#include "vesko/box.h"

// Telling the user, once, that opening a box of their own (notes, tasks)
// found its file damaged: the store cut the damage off after keeping the
// whole file aside. UI thread only.

// What opening the box of the saved `things` found, said in a dialog: a box
// that could not be read at all (not `readable`), or, once, the damaged file
// kept aside.
void tellBoxTrouble(const QString& things,
                    bool readable,
                    const std::shared_ptr<vesko::BoxBaseImpl>& box);
