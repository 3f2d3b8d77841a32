#pragma once

// What the identity screen needs of the screen that opened it (the deposit flow's container
// or the withdrawal form, which come later): reload its options after a verification, or leave
// its flow when the user goes back without one.
class QVIdentityOpener {
 public:
  virtual ~QVIdentityOpener() = default;
  // Asks for the options again (now with the verified name).
  virtual void reloadData() = 0;
  // Closes the opener's flow: the deposit container pops itself, the withdrawal form pops its
  // stack to the root.
  virtual void leaveAfterIdentityCancelled() = 0;
};
