#pragma once

#include <initializer_list>

class MyService;

// Ends the signed-in user's session, the one way every sign-out goes (Log
// Out, account deletion, an account found inactive or removed at start):
// unsubscribes the stored push topics, ends the session, so that no
// continuation of the former user writes, subscribes or navigates, clears the
// preferences store, then the boxes named and the plan boxes ("planBox",
// "teamPlanBox"; a box not open is deleted from disk), empties the
// notification inbox, leaves "/SignIn" the only route and puts the account's
// local data away (releaseSharedPlace: its reminders' banners and desktop
// notices go too) until it signs in again. What the
// sign-out shows afterwards is the caller's. UI thread only.
void endAccountSession(MyService& service, std::initializer_list<const char*> boxes = {});
