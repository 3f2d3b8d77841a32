#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "app/detail/chart/QVChartSegmentView.h"
#include "app/trading/QVProductChartScreen.h"

class QVChartProductView;
class QVChartView;
struct QVProduct;

// What both chart screens share: the header (QVChartProductView), the period bar
// (QVChartSegmentView) and the chart (QVChartView), and the loading of the period picked.
//
// - The view loads with the minute period: the bar shows 分时 and exactly one "1min" request
//   goes out for the product's symbol.
// - A click on the bar, also on the selected period, asks for that period again: "1min",
//   "5days", "1day", "1week" or "1month" (GET /api/v2/products/chart, no token). The answer gets
//   its chartType (0 … 4) and goes to the chart. Per period only the newest request's answer is
//   used; a failure changes nothing.
// - setProduct only stores the product for the next load; a presenter that changes it calls
//   loadMinute itself. The chart rounds candles to the precision of the product given last.
// The subclasses lay the parts out.
class QVChartViewController : public QVViewController,
                              public QVChartSegmentViewDelegate,
                              public QVProductChartScreen {
 public:
  QVChartViewController();
  ~QVChartViewController() override;

  std::shared_ptr<QVChartView> chartView() const { return chartView_.lock(); }
  std::shared_ptr<QVChartProductView> productView() const { return productView_.lock(); }
  std::shared_ptr<QVChartSegmentView> segmentView() const { return segmentView_.lock(); }
  std::shared_ptr<QVProduct> product() const { return product_; }

  void loadMinute();
  void loadFiveDay();
  void loadDay();
  void loadWeek();
  void loadMonth();

  // Overridden from QVProductChartScreen:
  void setProduct(std::shared_ptr<QVProduct> product) override;
  // Overridden from QVChartSegmentViewDelegate:
  void chartSegmentViewDidClick(unsigned period) override;
  // Overridden from QVViewController:
  void viewDidLoad() override;

 private:
  void loadLine(int period, const QString& mode);
  void loadCandles(int period, const QString& mode);

  QVScreenKit kit_{this};
  std::weak_ptr<QVChartView> chartView_;
  std::weak_ptr<QVChartProductView> productView_;
  std::weak_ptr<QVChartSegmentView> segmentView_;
  std::shared_ptr<QVProduct> product_;
};
