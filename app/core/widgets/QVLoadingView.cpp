/*
 * Fills a white view with a spinning indicator, held in the centre by constraints whatever size
 * the host gives the view.
 */
#include "app/core/widgets/QVLoadingView.h"

#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/views/constraint.h"

void QVLoadingView::initialize() {
  setBackgroundColor(Qt::white);
  auto indicator = ui::View::create<ui::ActivityIndicatorView>();
  indicator->setColor(QColor::fromRgbF(0.5, 0.5, 0.5));  // the system grey
  indicator->startAnimating();
  addSubview(indicator);
  indicator->makeConstraints([this](ui::ConstraintMaker& make) {
    make.centerX().equalTo(*this);
    make.centerY().equalTo(*this);
  });
  // The view owns the indicator as its subview; this reference is weak.
  activity_ = indicator;
}
