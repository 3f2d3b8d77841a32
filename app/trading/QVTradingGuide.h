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

}  // namespace QVTradingGuide
