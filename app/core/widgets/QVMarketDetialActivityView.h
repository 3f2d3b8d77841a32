#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class ActivityIndicatorView;
}

// A full-screen loading cover, RGB (240, 240, 240), with a grey spinner in its middle. A new
// cover is shown and spinning at once; hidenActivity stops and hides it, showActivity brings
// it back.
class QVMarketDetialActivityView : public ui::View {
 public:
  explicit QVMarketDetialActivityView(const QRectF& frame = {});
  ~QVMarketDetialActivityView() override;

  // Starts the spinner, shows it and the cover.
  void showActivity();
  // Stops the spinner, hides it and the cover.
  void hidenActivity();

  const std::shared_ptr<ui::ActivityIndicatorView>& activity() const { return activity_; }

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::ActivityIndicatorView> activity_;
};
