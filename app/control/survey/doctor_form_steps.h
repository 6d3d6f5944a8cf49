#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>

#include "model/class/regionmodel.h"

class MyService;

// The steps that the doctor insert and edit forms share. UI thread only.
namespace DoctorFormSteps {

// The region suggestions of `zone` (the regions of the user's zones), in the
// answer's order. Any failure gives none; a transport failure shows its
// snackbar first.
QCoro::Task<QList<RegionModel>> fetchRegions(QString zone);

// The suggestion texts, absent ones left out.
QStringList regionNames(const QList<RegionModel>& regions);

enum class Change { added, updated };

// Tells the zone `zone` that the doctor `name` of `region` was added or
// updated, in the name of the preference `username`. Completes once the
// backend answered; a failure is the sender's to show.
QCoro::Task<> notifyZone(Change change,
                         MyService& service,
                         QString name,
                         QString zone,
                         QString region);

// The days off of one text: the choices split at ", ", empty ones left out.
QStringList daysOff(const QString& text);

}  // namespace DoctorFormSteps
