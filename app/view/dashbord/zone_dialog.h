#pragma once

#include <qcoro/qcorotask.h>

#include <QStringList>
#include <functional>

class TextEditingController;

// "Update Zone": the searchable multiple-choice list of the zones with
// `preselected` ticked, whose every change writes the ticked zones joined
// with ", " into `zone`, and the button "Update Zone" that runs `onUpdate`.
// Shown on the root navigator; returns its route id (-1 without one). The
// controller may go first: the dialog then writes nothing.
int showZoneDialog(const QStringList& preselected,
                   TextEditingController* zone,
                   std::function<QCoro::Task<>()> onUpdate);
