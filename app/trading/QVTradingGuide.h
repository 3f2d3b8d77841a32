#pragma once

#include <memory>

class QVNewGuideSteps;
namespace ui {
class View;
}

// The guided tour as the trading screens see it.
namespace QVTradingGuide {

// "NewGuideState" in the user defaults: the tour runs.
bool isRunning();
// The tour's overlay as the steps interface, or null (no overlay, or one without the steps).
std::shared_ptr<QVNewGuideSteps> steps(const std::shared_ptr<ui::View>& overlay);
// While the tour runs: tells it that the order or close its step asked for failed, so that it
// offers its way out.
void stepActionFailed();

}  // namespace QVTradingGuide
