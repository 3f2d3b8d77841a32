/*
 * Shows a fixed, centred notice and lends the navigation bar the style's colours while the screen
 * is visible. viewWillAppear saves the bar's own colours in previousBarLook_ before overwriting
 * them; viewWillDisappear restores them and empties it, so the optional also tells whether the bar
 * is currently changed. viewDidDisappear then asks hasClosed whether the screen left for good, and
 * posts the end-of-chat notification only in that case.
 */
#include "platform/services/screens/chat_view_controller.h"

#include <algorithm>

#include "platform/graphics/font.h"
#include "platform/runtime/notification_center.h"
#include "platform/services/chat.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/label.h"

namespace svc {

void ChatViewController::initialize() {
  setTitle(kTitle);
}

void ChatViewController::viewDidLoad() {
  view()->setBackgroundColor(Qt::white);
  notice_ = ui::View::create<ui::Label>();
  notice_->setText(kNotConnectedText);
  notice_->setFont(gfx::Font::system(16));
  notice_->setTextColor(QColor(0x66, 0x66, 0x66));
  notice_->setTextAlignment(gfx::TextAlignment::Center);
  notice_->setNumberOfLines(0);
  view()->addSubview(notice_);
}

void ChatViewController::viewDidLayoutSubviews() {
  const QRectF bounds = view()->bounds();
  // In bounds of 320 by 480 this gives (20, 210, 280, 60), centred both ways.
  notice_->setFrame(QRectF(20, bounds.height() / 2 - 30, bounds.width() - 40, 60));
}

void ChatViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  ui::NavigationController* navigation = navigationController();
  // Without the previousBarLook_ test, a second appearance with no disappearance between would
  // save the style's colours as the previous ones and lose the originals.
  if (!navigation || previousBarLook_) return;
  ui::NavigationBar& bar = *navigation->navigationBar();
  previousBarLook_ = BarLook{bar.barTintColor(), bar.tintColor()};
  bar.setBarTintColor(style_.navBarColor);
  bar.setTintColor(style_.navBarTintColor);
}

void ChatViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  ui::NavigationController* navigation = navigationController();
  if (!navigation || !previousBarLook_) return;
  ui::NavigationBar& bar = *navigation->navigationBar();
  bar.setBarTintColor(previousBarLook_->barTintColor);
  bar.setTintColor(previousBarLook_->tintColor);
  previousBarLook_.reset();
}

void ChatViewController::viewDidDisappear(bool animated) {
  ui::ViewController::viewDidDisappear(animated);
  if (!hasClosed()) return;
  Chat& chat = Chat::shared();
  rt::NotificationCenter::defaultCenter().post(Chat::kEndOfChatNotification, &chat);
}

// A screen covered by a push is still in the stack's list, so it does not count as closed. Having
// no navigation controller, or being missing from its list, does.
bool ChatViewController::hasClosed() const {
  if (isBeingDismissed()) return true;
  const ui::NavigationController* navigation = navigationController();
  if (!navigation) return true;
  const auto& stack = navigation->viewControllers();
  return std::none_of(stack.begin(), stack.end(),
                      [this](const auto& controller) { return controller.get() == this; });
}

}  // namespace svc
