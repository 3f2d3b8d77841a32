/*
 * Hosts a root controller's view, tracks the first responder and turns raw finger input into touch
 * events. Showing the window or swapping its root wraps the view change in an appearance
 * transition. Touches go from handleTouches(), which keeps one Touch per finger, through
 * sendEvent() to the gesture arena. A change of first responder also decides whether the keyboard
 * shows. The window must be owned by a shared_ptr, which registration and touch handling ask for.
 */
#include "platform/ui/views/window.h"

#include <QLineF>
#include <algorithm>

#include "platform/runtime/clock.h"
#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/layers/display.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/gesture_arena.h"
#include "platform/ui/views/keyboard.h"
#include "platform/ui/views/text_input.h"
#include "platform/ui/views/view_controller.h"

namespace ui {

namespace {

// Two taps count as one multi-tap when the second comes this soon after the first lifted and
// this close to it.
constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 40;

QRectF screenRect() {
  return QRectF(QPointF(0, 0), rt::Device::current().screenSize());
}

}  // namespace

std::shared_ptr<Window> Window::create(const QRectF& frame) {
  return View::create<Window>(frame);
}

Window::Window(const QRectF& frame)
    : View(frame.isEmpty() ? screenRect() : frame), arena_(std::make_shared<GestureArena>(*this)) {
  // Like the platform's windows, a new window is hidden until it is made visible.
  setHidden(true);
}

Window::~Window() {
  display::removeShownRoot(&layer());
  Application::shared().unregisterWindow(this);
}

void Window::initialize() {
  // Done here and not in the constructor, where shared_from_this() does not work yet.
  Application::shared().registerWindow(std::static_pointer_cast<Window>(shared_from_this()));
  display::addShownRoot(&layer());
}

void Window::setWindowLevel(double level) {
  level_ = level;
  display::setNeedsRedraw();
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == rootViewController_) return;
  // Read once, so begin and end stay paired even if a callback hides or shows the window.
  const bool visible = !isHidden();
  if (const auto old = rootViewController_) {
    if (visible) old->beginAppearanceTransition(false, false);
    if (old->isViewLoaded()) old->view()->removeFromSuperview();
    // Cleared before viewDidDisappear() runs, so the window no longer names the old controller
    // there; the local copy keeps it alive.
    rootViewController_.reset();
    if (visible) old->endAppearanceTransition();
  }
  rootViewController_ = std::move(controller);
  if (const auto root = rootViewController_) {
    const auto view = root->view();
    view->setFrame(bounds());
    if (visible) root->beginAppearanceTransition(true, false);
    insertSubview(view, 0);
    if (visible) root->endAppearanceTransition();
  }
}

void Window::layoutSubviews() {
  if (rootViewController_ && rootViewController_->isViewLoaded()) {
    const auto view = rootViewController_->view();
    // A root view that has been moved to another superview keeps its frame.
    if (view->superview() == this) view->setFrame(bounds());
  }
}

void Window::makeKeyAndVisible() {
  if (isHidden()) {
    const auto root = rootViewController_;
    if (root) root->beginAppearanceTransition(true, false);
    setHidden(false);
    if (root) root->endAppearanceTransition();
  }
  makeKeyWindow();
  scheduleUpdate();
}

void Window::makeKeyWindow() {
  Application::shared().setKeyWindow(std::static_pointer_cast<Window>(shared_from_this()));
}

bool Window::isKeyWindow() const {
  return Application::shared().keyWindow().get() == this;
}

void Window::scheduleUpdate() {
  display::setNeedsRedraw();
  // Calls made before the main queue gets to the block share one layout pass. The flag is cleared
  // before that pass, so a request made during it schedules another.
  if (updateScheduled_) return;
  updateScheduled_ = true;
  std::weak_ptr<View> weak = weak_from_this();
  rt::dispatch::main([weak] {
    const auto view = weak.lock();
    if (!view) return;
    auto& window = static_cast<Window&>(*view);
    window.updateScheduled_ = false;
    window.layoutIfNeeded();
  });
}

// --- First responder

bool Window::setFirstResponder(Responder* responder) {
  if (firstResponder_ == responder) return true;
  if (Responder* old = firstResponder_) {
    // While this is set, forgetFirstResponder() leaves the keyboard alone, so moving between two
    // text inputs does not hide it in between; updateKeyboard() below decides once. If the old
    // responder refuses, it stays and the new one is not set.
    switchingFirstResponder_ = true;
    const bool resigned = old->resignFirstResponder();
    switchingFirstResponder_ = false;
    if (!resigned) return false;
    if (firstResponder_ == old) firstResponder_ = nullptr;
  }
  firstResponder_ = responder;
  updateKeyboard();
  return true;
}

void Window::forgetFirstResponder(const Responder* responder) {
  // Calls nothing on the responder, so a controller can use this from its destructor.
  if (firstResponder_ != responder) return;
  firstResponder_ = nullptr;
  if (!switchingFirstResponder_) updateKeyboard();
}

void Window::dropFirstResponder(Responder* responder) {
  if (firstResponder_ != responder) return;
  forgetFirstResponder(responder);
  responder->firstResponderWasForgotten();
}

void Window::resignFirstResponderWithin(const View* subtree) {
  auto* view = dynamic_cast<View*>(firstResponder_);
  if (!view || !view->isDescendantOfView(subtree)) return;
  // A refusal does not keep the status: the view is then dropped and told so. A first responder
  // that is not a view never gets here.
  if (!view->resignFirstResponder()) dropFirstResponder(view);
}

void Window::updateKeyboard() {
  auto* input = dynamic_cast<TextInput*>(firstResponder_);
  Keyboard& keyboard = Keyboard::shared();
  if (input && input->showsKeyboard()) {
    keyboard.show();
  } else if (keyboard.isVisible()) {
    keyboard.hide();
  }
}

Responder* Window::nextResponder() const {
  return &Application::shared();
}

// --- Touches

void Window::handleTouches(const std::vector<TouchInput>& inputs) {
  const auto keep = shared_from_this();
  const double now = rt::mediaTime();
  TouchSet changed;
  for (const TouchInput& input : inputs) {
    auto found = std::find_if(fingers_.begin(), fingers_.end(),
                              [&](const LiveFinger& f) { return f.finger == input.finger; });
    if (found == fingers_.end()) {
      // A finger not seen beginning here has no Touch, so its later phases are ignored.
      if (input.phase != TouchPhase::Began) continue;
      // After a first tap lifts at 10.0 s, a touch at 10.3 s and 25 away gets count 2; at 10.4 s
      // it would start at 1 again. A negative time means there is no tap to follow.
      const bool multiTap = lastTap_.time >= 0 && now - lastTap_.time <= kMultiTapInterval &&
                            QLineF(lastTap_.location, input.location).length() <= kMultiTapDistance;
      const int tapCount = multiTap ? lastTap_.count + 1 : 1;
      auto touch = std::make_shared<Touch>(input.finger,
                                           std::static_pointer_cast<Window>(shared_from_this()),
                                           input.location, now, tapCount);
      touch->setView(hitTest(input.location, nullptr));
      fingers_.push_back({input.finger, touch});
      changed.push_back(touch);
      continue;
    }
    const auto touch = found->touch;
    TouchPhase phase = input.phase;
    // A second Began for a known finger counts as a move, and a move to the same place as no
    // change, so it causes no event by itself.
    if (phase == TouchPhase::Began) phase = TouchPhase::Moved;
    if (phase == TouchPhase::Moved && input.location == touch->windowLocation()) {
      phase = TouchPhase::Stationary;
    }
    touch->update(phase, input.location, now);
    if (phase == TouchPhase::Ended) lastTap_ = {input.location, now, touch->tapCount()};
    if (phase != TouchPhase::Stationary) changed.push_back(touch);
  }
  if (changed.empty()) return;
  TouchSet all;
  for (const auto& finger : fingers_) {
    if (std::find(changed.begin(), changed.end(), finger.touch) == changed.end()) {
      // An unchanged finger would otherwise repeat its last phase, such as Began, in this event.
      finger.touch->setPhase(TouchPhase::Stationary);
    }
    all.push_back(finger.touch);
  }
  sendEvent(Event(now, changed, all));
  // Ended and cancelled fingers go only after delivery, so activeTouches() still lists them while
  // the event is handled.
  std::erase_if(fingers_, [](const LiveFinger& f) {
    return f.touch->phase() == TouchPhase::Ended || f.touch->phase() == TouchPhase::Cancelled;
  });
}

void Window::sendEvent(const Event& event) {
  const auto keep = shared_from_this();
  arena_->deliver(event);
}

TouchSet Window::activeTouches() const {
  TouchSet touches;
  for (const auto& finger : fingers_)
    touches.push_back(finger.touch);
  return touches;
}

bool Window::handleScrollWheel(const QPointF& windowLocation, const QPointF& delta) {
  // Starts at the view hit and tries each superview until one takes the scroll; the shared pointer
  // keeps the current view alive during the call.
  for (auto view = hitTest(windowLocation, nullptr); view;) {
    if (view->scrollWheel(delta, view->convertPointFrom(windowLocation, nullptr))) return true;
    View* parent = view->superview();
    view = parent ? parent->shared_from_this() : nullptr;
  }
  return false;
}

}  // namespace ui
