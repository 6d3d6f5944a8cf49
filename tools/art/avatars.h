#pragma once

#include <QImage>

// The portrait photos of the sandbox's seeded accounts: a head and shoulders
// over a soft background, varied by `index` (skin, hair, clothes, colours).
QImage avatar(int index, int side);
