#pragma once

#include <QColor>
#include <QImage>

// The colours of every drawn picture.
inline const QColor kArtPeach = QColor::fromRgba(0xFFF1CCB3);
inline const QColor kArtDeep = QColor(0xC9, 0x7B, 0x4F);
inline const QColor kArtInk = QColor(0x2B, 0x2B, 0x2B);

// The pictures of the account screens, on transparent backgrounds that suit
// both themes: the code entry (an envelope holding a code card), the verified
// state (a check mark) and the password recovery (a padlock with a key).
QImage otpPicture();
QImage donePicture();
QImage forgotPasswordPicture();

// The invoice check's picture: a clipboard of ticked boxes under a
// magnifying glass, on the same transparent background.
QImage checkingBoxesPicture();
