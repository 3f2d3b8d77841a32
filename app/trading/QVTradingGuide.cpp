/*
 * Reads whether the guided tour runs and passes a failed trading step on to its overlay.
 */
#include "app/trading/QVTradingGuide.h"

#include "app/base/QVGuideTour.h"
#include "app/base/QVNewGuideSteps.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/views/view.h"

namespace QVTradingGuide {

bool isRunning() {
  return rt::UserDefaults::standard().boolForKey(QStringLiteral("NewGuideState"));
}

std::shared_ptr<QVNewGuideSteps> steps(const std::shared_ptr<ui::View>& overlay) {
  return std::dynamic_pointer_cast<QVNewGuideSteps>(overlay);
}

void stepActionFailed() {
  if (!isRunning()) return;
  // The maker of the shared overlay may be unset; null then goes through steps(), whose cast
  // yields null again, and the call ends without effect.
  const auto& makeTour = QVGuideTour::shared().sharedInstance;
  if (const auto tour = steps(makeTour ? makeTour() : nullptr)) tour->stepActionFailed();
}

}  // namespace QVTradingGuide
