#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "vesko/box.h"

// The product names of the box "item" (filled by getProductList) whose lower
// case contains `filter` in lower case, in box order. UI thread only.
QStringList productNamesMatching(const vesko::BoxImpl<std::string>& items, const QString& filter);
