#pragma once

// The realtime account feed as the sign-in record drives it. The feed lives above the
// sign-in code and registers itself with QVLogin::setAccountFeed.
class QVAccountFeedLink {
 public:
  virtual ~QVAccountFeedLink() = default;
  // Fetches the account record and signs in to the realtime database; nothing when already
  // linked.
  virtual void linkWilddogClient() = 0;
  // Drops the realtime token, the account snapshot and every realtime observer.
  virtual void removeWilddog() = 0;
};
