/*
 * Keeps a list of requested sounds in place of playing them, so that tests can check it.
 */
#include "platform/ui/system/system_sound.h"

#include <QString>

#include "platform/runtime/log.h"

namespace ui {
namespace {

// Created on first use. played() hands out this very list, so later calls change what its holder
// sees.
std::vector<int>& record() {
  static std::vector<int> sounds;
  return sounds;
}

}  // namespace

void SystemSound::play(int soundId) {
  record().push_back(soundId);
  rt::logInfo(soundId == kVibrate ? QStringLiteral("system sound: vibration (silent here)")
                                  : QStringLiteral("system sound %1 (silent here)").arg(soundId));
}

const std::vector<int>& SystemSound::played() {
  return record();
}

void SystemSound::clearPlayedForTesting() {
  record().clear();
}

}  // namespace ui
