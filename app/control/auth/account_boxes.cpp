/*
 * Describes the signed-in account's boxes to the code that moves local data: the store's home, the
 * file-name prefixes and a function that closes the boxes. Closing returns a second function that
 * reopens the boxes found open, so a move belongs between the two calls. The start-up step passes
 * the same description on for the account the preferences name, or for nobody.
 */
#include "control/auth/account_boxes.h"

#include <QString>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "control/notes_and_task/note_controller.h"
#include "model/note_task/task_record.h"
#include "services/preferences.h"
#include "vesko/vesko.h"

namespace {

const char* const kAccountBoxes[] = {NoteController::kBoxName, task_record::kBoxName};

// Opens the boxes named again, as their features open them.
void reopen(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // Caught per box, so that one failing to open does not keep the next one closed.
    try {
      if (name == NoteController::kBoxName) {
        NoteController::openNoteBox();
      } else {
        task_record::openTaskBox();
      }
    } catch (const std::exception& error) {
      std::cout << "Account data: the box " << name << " cannot be opened again: " << error.what()
                << std::endl;
    }
  }
}

}  // namespace

AccountBoxes accountBoxes() {
  AccountBoxes boxes;
  const auto& home = vesko::Vesko().homePath();
  boxes.home = home ? QString::fromStdString(*home) : QString();
  for (const char* box : kAccountBoxes) {
    boxes.prefixes << QString::fromStdString(vesko::VeskoImpl::lowerCaseName(box)) + '.';
  }
  boxes.close = [] {
    std::vector<std::string> open;
    for (const char* box : kAccountBoxes) {
      if (auto shown = vesko::Vesko().getBoxWithoutCheckInternal(box)) {
        shown->close();
        open.emplace_back(box);
      }
    }
    // The names are captured by value, because the local list is gone by the time the returned
    // function runs.
    return std::function<void()>([open] { reopen(open); });
  };
  return boxes;
}

void takeAccountDataAtStart(Preferences& prefs) {
  const bool logedIn = prefs.getBool(QStringLiteral("logedIn")).value_or(false);
  const std::optional<Account> signedIn = logedIn ? accountOf(prefs) : std::nullopt;
  const QString refused = takeSharedPlace(signedIn, accountBoxes());
  if (refused.isEmpty()) {
    return;
  }
  std::cout << "Account data: " << refused.toStdString() << std::endl;
  // With nobody signed in there is no session to end, so the refusal is only printed.
  if (signedIn) {
    prefs.clear();
  }
}
