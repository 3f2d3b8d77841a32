#pragma once

#include <vector>

namespace ui {

// System sounds by their number (1007 the message tone, 4095 the vibration). The desktop plays
// nothing: each sound is recorded and logged.
class SystemSound {
 public:
  static constexpr int kVibrate = 4095;

  static void play(int soundId);
  // Every sound played so far, oldest first.
  static const std::vector<int>& played();
  static void clearPlayedForTesting();
};

}  // namespace ui
