#pragma once

#include <memory>

class HomePageCon;

// The dialogs of the Settings tab, shown on the root navigator; each call
// returns at once. The dialogs keep the controller alive while they are open.

// "Change Database Time": the late-entry day, hour and colour, each stored
// as soon as it is chosen; "Close" only closes.
void showLateEntryDialog(std::shared_ptr<HomePageCon> con);

// "Contact Us": the message type and text, sent by "Send".
void showContactUsDialog(std::shared_ptr<HomePageCon> con);

// "Are you sure to sign out": "Yes" signs out, "No" closes the prompt.
void askSignOut(std::shared_ptr<HomePageCon> con);
