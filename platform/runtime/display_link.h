#pragma once

#include <functional>
#include <memory>

namespace rt {

class Timer;

// Calls its callback once per screen refresh (60 per second of the active clock) while it is
// added to the main run loop and not paused. Like the platform's display link, the run loop
// holds the link while it is added: remove() or invalidate() is what stops it.
class DisplayLink : public std::enable_shared_from_this<DisplayLink> {
 public:
  using Callback = std::function<void(DisplayLink&)>;
  static constexpr double kFrameDuration = 1.0 / 60.0;

  static std::shared_ptr<DisplayLink> create(Callback callback);
  ~DisplayLink();
  DisplayLink(const DisplayLink&) = delete;
  DisplayLink& operator=(const DisplayLink&) = delete;

  void addToRunLoop();
  void removeFromRunLoop();
  void invalidate();
  bool isRunning() const;

  void setPaused(bool paused);
  bool isPaused() const { return paused_; }
  // Clock time of the frame being delivered.
  double timestamp() const { return timestamp_; }
  double duration() const { return kFrameDuration; }

 private:
  explicit DisplayLink(Callback callback);

  Callback callback_;
  std::shared_ptr<Timer> timer_;
  bool paused_ = false;
  bool invalid_ = false;
  double timestamp_ = 0;
};

}  // namespace rt
