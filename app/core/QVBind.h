#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "app/core/QVNotification.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/views/gesture_recognizer.h"

// One call binds a method of a screen (or of any object a std::shared_ptr holds, found through
// its weak_from_this()) to a control's events, a gesture recogniser or a notification. The
// binding never keeps the object alive: once it is released the method is never called, and
// while the method runs the object is kept alive.
//
//   QVBind::control(*loginButton_, ui::ControlEvent::TouchUpInside, this, &Screen::login);
//   QVBind::gesture(*backgroundTap_, this, &Screen::endEditing);
//   QVBind::notification(QVNotes::LoginStateChange, this, &Screen::loginStateDidChange);
//
// The method may take what the source hands over or nothing: (ui::Control&[, const ui::Event*])
// for controls, (ui::GestureRecognizer&) for recognisers, (const Payload&) for notifications.
//
// block() makes the same kind of binding as a block for the widgets that take one (a footer's
// call block, a menu's completion): QVBind::block(this, &Screen::gotoTel), or with the block's
// argument types, QVBind::block<int>(this, &Screen::selectPage).
namespace QVBind {

namespace detail {

template <class Object>
std::weak_ptr<const void> ownerOf(Object* object) {
  return std::weak_ptr<const void>(object->weak_from_this());
}

// Calls `method` on `object` with the longest leading run of `args` it accepts.
template <class Object, class Method, class First, class... Rest>
void call(Object* object, Method method, First&& first, Rest&&... rest) {
  if constexpr (std::is_invocable_v<Method, Object*, First, Rest...>)
    (object->*method)(std::forward<First>(first), std::forward<Rest>(rest)...);
  else if constexpr (std::is_invocable_v<Method, Object*, First>)
    (object->*method)(std::forward<First>(first));
  else
    (object->*method)();
}

// The same with no arguments at all.
template <class Object, class Method, class... Args>
void callWith(Object* object, Method method, Args&&... args) {
  if constexpr (sizeof...(Args) == 0)
    (object->*method)();
  else
    call(object, method, std::forward<Args>(args)...);
}

}  // namespace detail

template <class Object, class Method>
ui::Control::TargetId control(ui::Control& control, ui::ControlEvent events, Object* object,
                              Method method) {
  return control.addTarget(detail::ownerOf(object), events,
                           [object, method](ui::Control& sender, const ui::Event* event) {
                             detail::call(object, method, sender, event);
                           });
}

template <class Object, class Method>
ui::GestureRecognizer::TargetId gesture(ui::GestureRecognizer& recognizer, Object* object,
                                        Method method) {
  return recognizer.addTarget(
      detail::ownerOf(object),
      [object, method](ui::GestureRecognizer& sender) { detail::call(object, method, sender); });
}

template <class... Args, class Object, class Method>
std::function<void(Args...)> block(Object* object, Method method) {
  return [weak = object->weak_from_this(), object, method](Args... args) {
    if (const auto alive = weak.lock()) detail::callWith(object, method, args...);
  };
}

// Observes `note` (from `sender` only, when given) with `method`.
template <class Object, class Method>
rt::ObserverId notification(const QVNotification<void>& note, Object* object, Method method,
                            const void* sender = nullptr) {
  return QVNotify::observe(
      note, detail::ownerOf(object), [object, method] { (object->*method)(); }, sender);
}

template <class Payload, class Object, class Method>
rt::ObserverId notification(const QVNotification<Payload>& note, Object* object, Method method,
                            const void* sender = nullptr) {
  return QVNotify::observe(
      note, detail::ownerOf(object),
      [object, method](const Payload& payload) { detail::call(object, method, payload); }, sender);
}

}  // namespace QVBind
