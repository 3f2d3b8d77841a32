#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class ActivityIndicatorView;
}

// The loading view a screen shows over its content while a request runs: white, with a grey
// activity indicator centred in it, started at creation and never stopped (it spins while the
// view is in a window). The host sizes and places it.
class QVLoadingView : public ui::View {
 public:
  std::shared_ptr<ui::ActivityIndicatorView> activity() const { return activity_.lock(); }

 protected:
  void initialize() override;

 private:
  std::weak_ptr<ui::ActivityIndicatorView> activity_;
};
