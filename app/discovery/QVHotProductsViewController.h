#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"

namespace ui {
class AlertView;
class Label;
}  // namespace ui

struct QVProducts;

// "当前热门": the five products traded most in the last hour, open markets first, each row with
// its buy/sell ring; a tap opens the product detail. It loads when built and on each
// pull-down; a failed load changes nothing (a first one leaves the page blank). An empty result
// hides the list for good under "暂时没有热门股票!". The information button explains the list in
// one alert, never two at once.
class QVHotProductsViewController : public QVViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
 public:
  static constexpr qint64 kLimit = 5;
  static constexpr double kRowHeight = 75;

  ~QVHotProductsViewController() override;

  const std::shared_ptr<QVProducts>& model() const { return model_; }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  std::shared_ptr<ui::Label> noDataLabel() const { return noDataLabel_.lock(); }
  const std::shared_ptr<ui::AlertView>& alertView() const { return alertView_; }

  void loadData();
  void showIntroduce();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  enum class Load { Hot };

  void configView();
  void configRefresh();
  void showProducts(std::shared_ptr<QVProducts> result);

  QVScreenKit kit_{this};
  std::shared_ptr<QVProducts> model_;
  std::weak_ptr<ui::TableView> tableView_;
  std::weak_ptr<ui::Label> noDataLabel_;
  std::shared_ptr<ui::AlertView> alertView_;
};
