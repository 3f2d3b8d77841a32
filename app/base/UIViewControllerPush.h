#pragma once

#include <memory>

namespace ui {
class ViewController;
}

namespace UIViewControllerPush {

// Pushes `controller` on the receiver's navigation controller; does nothing when the receiver
// is on no navigation stack or `controller` is null.
void push(ui::ViewController& receiver, std::shared_ptr<ui::ViewController> controller,
          bool animation);

}  // namespace UIViewControllerPush
