#pragma once

#include <functional>

#include "platform/runtime/settings.h"

// Changes the settings of the run for one test and puts the previous ones back after it.
class ScopedSettings {
 public:
  explicit ScopedSettings(const std::function<void(rt::AppSettings&)>& change)
      : saved_(rt::settings()) {
    rt::AppSettings changed = saved_;
    change(changed);
    rt::setSettingsForTesting(changed);
  }
  ~ScopedSettings() { rt::setSettingsForTesting(saved_); }
  ScopedSettings(const ScopedSettings&) = delete;
  ScopedSettings& operator=(const ScopedSettings&) = delete;

 private:
  rt::AppSettings saved_;
};
