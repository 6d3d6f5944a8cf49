/*
 * Sets the image address before starting navigation to the viewer's route.
 */
#include "argument.h"

#include "state/async.h"

void UserArg::openImage(const QString& url) {
  imageUrl.set(url);
  detach(openRoute(QStringLiteral("/blankforimage")));
}
