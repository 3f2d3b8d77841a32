#pragma once

#include <QRectF>
#include <memory>

#include "platform/ui/views/view.h"

// A view that fills from its bottom edge up to a fraction of its height with a translucent red
// (186, 15, 0 at alpha 0.75), clipping the fill to itself. setPercent(p) moves the fill to
// (0, H × (1 − p), W, p × H) in a one-second animation with the default curve; p is not limited
// to 0…1, but a percent that is not a finite number is ignored (the fill stays as it was).
class YSWaterWaveView : public ui::View {
 public:
  explicit YSWaterWaveView(const QRectF& frame = {});
  ~YSWaterWaveView() override;

  double percent() const { return percent_; }
  void setPercent(double percent);

  // The fill, made on first use.
  std::shared_ptr<ui::View> subView();

 protected:
  void initialize() override;

 private:
  QRectF fillFrame() const;

  double percent_ = 0;
  std::shared_ptr<ui::View> fill_;
};
