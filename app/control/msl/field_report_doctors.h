#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "vesko/box.h"
#include "vesko/key.h"

class DrNameForMSL;

// The doctors of a zone as the field-report form caches them in "DrNameBox".
// UI thread only.

// The box entries of the rows of a "success" answer of the doctor directory,
// under the keys 0, 1, ... in answer order: `survey_id` as text whatever it
// holds ("null" when absent), the other members texts or absent. Throws
// std::invalid_argument for a row that is not a map or a member of another
// kind, before anything is stored.
std::vector<std::pair<vesko::Key, std::shared_ptr<DrNameForMSL>>> fieldDoctorEntries(
    const QJsonArray& rows);

// The doctors of `box` whose name or pharmacy (absent: empty) contains
// `filter`, both in lower case, in box order.
QList<std::shared_ptr<DrNameForMSL>> fieldDoctorsMatching(const vesko::BoxImpl<DrNameForMSL>& box,
                                                          const QString& filter);
