/*
 * Shows a level by resizing a coloured child view inside the bounds. The child is made once, on
 * first use, and both the initial frame and each animated target come from fillFrame(), which
 * reads the current bounds and percent.
 */
#include "app/core/widgets/YSWaterWaveView.h"

#include <cmath>

#include "platform/ui/layers/view_animation.h"

namespace {

constexpr double kRiseDuration = 1;

}  // namespace

YSWaterWaveView::YSWaterWaveView(const QRectF& frame) : View(frame) {}

YSWaterWaveView::~YSWaterWaveView() = default;

void YSWaterWaveView::initialize() {
  setClipsToBounds(true);
  setBackgroundColor(Qt::transparent);
  subView()->setFrame(fillFrame());
}

std::shared_ptr<ui::View> YSWaterWaveView::subView() {
  if (!fill_) {
    fill_ = ui::View::create<ui::View>();
    fill_->setBackgroundColor(QColor::fromRgbF(186 / 255.0, 15 / 255.0, 0, 0.75));
    addSubview(fill_);
  }
  return fill_;
}

QRectF YSWaterWaveView::fillFrame() const {
  const QSizeF size = bounds().size();
  // y grows downwards, so 0.25 in a view 200 high gives a fill starting at 150 and 50 high, ending
  // at the bottom edge.
  return QRectF(0, size.height() * (1 - percent_), size.width(), percent_ * size.height());
}

void YSWaterWaveView::setPercent(double percent) {
  if (!std::isfinite(percent)) return;
  percent_ = percent;
  // Fetched outside the animation block, so that making and adding a new fill is not part of the
  // animation.
  const auto fill = subView();
  const QRectF target = fillFrame();
  ui::animate(kRiseDuration, [fill, target] { fill->setFrame(target); });
}
