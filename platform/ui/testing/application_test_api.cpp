/*
 * Puts the shared Application's private fields back to their starting values, in place, so
 * references to the application stay valid between tests.
 */
#include "platform/ui/testing/application_test_api.h"

#include "platform/runtime/display_link.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/view_controller.h"

namespace ui {

void ApplicationTestApi::reset() {
  Application& application = Application::shared();
  application.delegate_.reset();
  application.state_ = ApplicationState::Inactive;
  application.keyWindow_.reset();
  application.routes_.clear();
  application.statusBarStyle_ = StatusBarStyle::Default;
  application.statusBarHidden_ = false;
  application.controllerBasedStatusBar_ = false;
  application.orientation_ = InterfaceOrientation::Portrait;
  application.fadeStart_ = -1;
  // The link is invalidated while the field still reaches it; once the pointer is dropped, this
  // code could no longer do so.
  if (application.fadeLink_) application.fadeLink_->invalidate();
  application.fadeLink_.reset();
  application.badge_ = 0;
  application.openedUrls_.clear();
  application.networkActivity_ = false;
}

}  // namespace ui
