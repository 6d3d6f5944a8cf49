/*
 * Prints an endpoint with the text of its error to standard output, flushed at once.
 */
#include "control/decoded_list.h"

#include <iostream>

#include "state/async.h"

void printUnreadableAnswer(const QString& endpoint, const std::exception_ptr& error) {
  std::cout << "Unreadable answer of " << endpoint.toStdString() << ": "
            << errorText(error).toStdString() << std::endl;
}
