#pragma once

#include <functional>
#include <memory>

// What the screen kit attaches to a request it starts, so that the request road can ask it
// before running each of the caller's blocks and tell it when the request is over.
//
// A request takes the ticket that is current on the main thread when the request tool sends it
// (QVRequestTicket::Scope); a request sent outside any scope has none and runs its blocks as
// they come. For a request with a ticket:
// - every block (success, failure, completion) runs through deliver(), which may drop it;
// - finished() runs exactly once, after the last block that will run: after success on the
//   success path, after completion when no success follows, after completion on the failure
//   path, and right after the 401 rule on the path where the caller hears nothing.
class QVRequestTicket {
 public:
  virtual ~QVRequestTicket() = default;

  // Whether the answer is still wanted; a request whose answer is not skips its mapping work.
  virtual bool wanted() const = 0;
  // Runs `block` unless the answer is no longer wanted.
  virtual void deliver(const std::function<void()>& block) = 0;
  virtual void finished() = 0;

  // The ticket requests take now; null outside any scope.
  static std::shared_ptr<QVRequestTicket> current();

  // Makes `ticket` current until the scope ends; scopes nest. Main thread only.
  class Scope {
   public:
    explicit Scope(std::shared_ptr<QVRequestTicket> ticket);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::shared_ptr<QVRequestTicket> previous_;
  };
};
