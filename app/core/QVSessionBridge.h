#pragma once

#include <functional>

// What the request layer needs of the sign-in record, which is built on top of
// it: the sign-in subsystem fills these in at start-up.
struct QVSessionBridge {
  std::function<bool()> isLoginState;
  std::function<void()> loginOut;

  static QVSessionBridge& shared();
  // The object app-wide notifications are posted with (the application).
  static const void* applicationObject();
};
