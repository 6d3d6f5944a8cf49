#pragma once

#include <QImage>

// The pictures of the account screens, on transparent backgrounds that suit
// both themes: the code entry (an envelope holding a code card), the verified
// state (a check mark) and the password recovery (a padlock with a key).
QImage otpPicture();
QImage donePicture();
QImage forgotPasswordPicture();
