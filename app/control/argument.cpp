#include "argument.h"

#include "state/async.h"
#include "state/navigator.h"

void UserArg::openImage(const QString& url) {
  imageUrl.set(url);
  if (Navigator* navigator = Navigator::root()) {
    detach(navigator->open(QStringLiteral("/blankforimage")));
  }
}
