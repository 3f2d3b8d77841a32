#pragma once

#include "platform/runtime/notification_center.h"

namespace apptest {

// Puts every process-wide state that the app and the platform layer keep back as a fresh
// program has it, so that a test finds nothing an earlier one left behind:
//
// - the application (delegate, windows' key state, records), the keyboard, the HUD and the
//   app's HUD presenter, the screen table, the guided tour's hook, the navigation bar's
//   remembered look;
// - the notification centre: the observers without owner registered from `unownedFrom` on
//   (those with an owner go with it);
// - the device: the screen size, the named-image cache, the image loader's memory, the data
//   folder;
// - the stores: the user defaults (the standard file again), the keychain (an empty in-memory
//   one) and the API token read from it;
// - the session and the feed: the shared account feed unlinked, its snapshot and its
//   position-change bar gone, the sign-in's hooks (account feed, received pushes, session
//   bridge) unset, the realtime database service reset;
// - the HTTP client's base address;
// - the run's bank list of the withdrawal form;
// - the outside services: push, chat, analytics, share, crash reports, social sign-in, the
//   payment plug-in, sounds.
//
// The settings are the harness's to restore (they are the run's, not a fresh program's).
// Whatever a later subsystem keeps for the whole run is reset here too.
void resetProcessState(rt::ObserverId unownedFrom);

}  // namespace apptest
