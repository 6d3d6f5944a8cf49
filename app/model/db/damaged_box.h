#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "vesko/box.h"

// Telling the user, once, that opening a box of their own (notes, tasks)
// found its file damaged: the store cut the damage off after keeping the
// whole file aside. UI thread only.

// Where opening `box` kept its damaged file, the first time it is asked for
// that box in this process; none afterwards and for a box that opened whole.
std::optional<QString> untoldDamagedCopy(const std::shared_ptr<vesko::BoxBaseImpl>& box);

// The message dialog saying that some saved `things` ("notes", "tasks")
// could not be read and where the copy of the file is.
void tellDamagedCopy(const QString& things, const QString& copy);

// What opening the box of the saved `things` found, said in a dialog: a box
// that could not be read at all (not `readable`), or, once, the damaged file
// kept aside.
void tellBoxTrouble(const QString& things,
                    bool readable,
                    const std::shared_ptr<vesko::BoxBaseImpl>& box);
