#pragma once

#include <functional>

#include "platform/ui/views/view.h"

namespace ui {

// The root view of a container controller (navigation, tab bar, presentation): its layout is
// the container's, run through a callback so that subclasses of the container cannot lose it
// by overriding a controller hook.
class ContainerView : public View {
 public:
  using View::View;
  void setLayout(std::function<void()> layout) { layout_ = std::move(layout); }
  void layoutSubviews() override {
    if (layout_) layout_();
  }

 private:
  std::function<void()> layout_;
};

}  // namespace ui
