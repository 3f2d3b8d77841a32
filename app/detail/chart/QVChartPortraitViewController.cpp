/*
 * Hides the inherited header and divides the view's height between the period bar and the chart.
 * At a height of 500 the bar takes 60 and the chart 440.
 */
#include "app/detail/chart/QVChartPortraitViewController.h"

#include "app/detail/chart/QVChartProductView.h"
#include "app/detail/chart/QVChartView.h"

void QVChartPortraitViewController::viewDidLoad() {
  QVChartViewController::viewDidLoad();
  productView()->setHidden(true);
}

void QVChartPortraitViewController::viewDidLayoutSubviews() {
  QVChartViewController::viewDidLayoutSubviews();
  const QSizeF size = view()->bounds().size();
  const double barHeight = 0.12 * size.height();
  segmentView()->setFrame(QRectF(0, 0, size.width(), barHeight));
  chartView()->setFrame(QRectF(0, barHeight, size.width(), size.height() - barHeight));
}
