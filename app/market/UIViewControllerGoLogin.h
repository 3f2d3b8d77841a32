#pragma once

namespace ui {
class ViewController;
}

namespace UIViewControllerGoLogin {

// Presents a new modal login ("QVLoginViewController" of the screen table) inside a new
// MainNavigationController, animated, above whatever is presented on the window now (a modal
// search screen included), so the login always shows on top. The receiver is left unchanged;
// without a registered login screen nothing is presented (the table logs it).
void gotoLogin(ui::ViewController& receiver);

}  // namespace UIViewControllerGoLogin
