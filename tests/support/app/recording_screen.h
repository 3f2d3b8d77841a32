#pragma once

#include <QString>
#include <utility>

#include "app/base/QVScreens.h"
#include "platform/ui/views/view_controller.h"

namespace apptest {

// A screen that remembers what it was opened with. Tests register it in the screen table in
// place of the screens of other subsystems (AppHarness::record), to see what was opened and
// with which values without building those screens.
class RecordingScreen : public ui::ViewController {
 public:
  RecordingScreen(QString className, QVScreenValues values)
      : className(std::move(className)), values(std::move(values)) {}
  QString className;
  QVScreenValues values;
};

}  // namespace apptest
