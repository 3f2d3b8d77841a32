#pragma once

namespace ui {
class ViewController;
}

namespace UIViewControllerGoLogin {

// Puts a new modal login (no login block) in a new MainNavigationController over the whole
// interface: presented, animated, by the application object's window's root controller, or by
// `receiver` itself when there is no such root.
void gotoLogin(ui::ViewController& receiver);

}  // namespace UIViewControllerGoLogin
