#pragma once

namespace ui {
class ViewController;
}

namespace UIViewControllerGoLogin {

// Puts a new modal login (no login block) in a new MainNavigationController over the whole
// interface: presented, animated, above whatever is presented now (a modal search screen
// included), starting from the application object's window's root controller, or from
// `receiver` itself when there is no such root. The login is the screen table's
// "QVLoginViewController" where one is registered, else the sign-in screens' own.
void gotoLogin(ui::ViewController& receiver);

}  // namespace UIViewControllerGoLogin
