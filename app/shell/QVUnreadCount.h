#pragma once

#include <memory>

// Fills the unread count (MsgCalculate) from its sources: the signed-in user's unread notices
// and messages on the server and the chat service's unread messages, each answer added as it
// arrives.
//
// - A round starts at launch and at every sign-in change ("QV_LoginStateChange", heard from the
//   first use on): the count goes to 0 and both sources are asked again.
// - count() asks the sources at most once per round, so two root tab bars (phone binding makes
//   a second one) never add the same answers twice.
// - An answer that arrives after its round ended is dropped: the count never carries the
//   previous user's numbers.
// - The server is asked only while someone is signed in, and only its success counts; a chat
//   error adds nothing.
//
// Main thread only.
class QVUnreadCount {
 public:
  static QVUnreadCount& shared();

  // Starts a new round: the count goes to 0 (no update is posted), nothing is asked yet.
  void reset();
  // Asks both sources, unless this round already did.
  void count();

 private:
  QVUnreadCount();
  void loginStateDidChange();

  // Owns the sign-in observer, which so lives exactly as long as the count.
  const std::shared_ptr<const int> observing_ = std::make_shared<const int>(0);
  unsigned round_ = 0;
  bool counted_ = false;
};
