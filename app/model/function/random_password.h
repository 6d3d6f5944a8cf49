#pragma once

#include <QString>
#include <functional>

// Passwords for new accounts: 8 characters, each drawn independently and
// uniformly from the 62 letters and digits. `nextByte` gives one random byte
// per call; a byte of 248 or more is drawn again, so that "byte mod 62" picks
// every character with the same chance (248 is 4 x 62).
QString generateRandomPassword(const std::function<quint8()>& nextByte);

// The same from the platform's cryptographically secure generator.
QString generateRandomPassword();

// The 62 characters, in the order the index picks them.
const QString& passwordAlphabet();
