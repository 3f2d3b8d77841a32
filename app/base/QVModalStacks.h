#pragma once

#include <functional>
#include <memory>

namespace ui {
class ViewController;
}

// Screens opened from outside the current navigation stack: each goes in a new
// MainNavigationController, presented animated by the root controller of the application
// object's window, so it covers the whole interface.
namespace QVModalStacks {

// Presents `stack` (a navigation controller) animated from the window's root controller, or
// from `fallback` when there is no window root. Null `stack`: nothing.
void presentStack(std::shared_ptr<ui::ViewController> stack, ui::ViewController* fallback);
// Presents `screen` as the root of a new stack, as above. Null `screen`: nothing.
void presentFromRoot(std::shared_ptr<ui::ViewController> screen, ui::ViewController* fallback);

// The modal login from the screen table ("QVLoginViewController") in a new stack, presented as
// above; `loginBlock` (may be empty) runs after a successful sign-in. Answers the login screen,
// null when none is registered (logged by the table).
std::shared_ptr<ui::ViewController> presentLogin(std::function<void()> loginBlock,
                                                 ui::ViewController* fallback);

}  // namespace QVModalStacks
