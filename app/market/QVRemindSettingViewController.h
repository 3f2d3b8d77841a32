#pragma once

#include <functional>
#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"

struct QVProductModel;
class QVRemindSettingView;

// The price-alert editor, pushed by the product and position detail screens with `model` (the
// product) and a `backBlock`: the product's quote row, the rise row and the fall row, and
// "提交" in the navigation bar.
//
// - It loads the product's alert (GET "/api/v2/subscribe_prices") and shows the first record
//   in both rows; without a product id it asks for nothing.
// - "提交" needs a switched-on row, notification permission and a product id; it POSTs
//   "product_id" and the price of each switched-on side (as the shortest decimal text of the
//   double) under the progress HUD. Success shows "设置成功!", runs backBlock and pops; a
//   failure takes the HUD down and shows the server's error text when it sent one.
class QVRemindSettingViewController : public QVViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
 public:
  QVRemindSettingViewController();
  ~QVRemindSettingViewController() override;

  const std::shared_ptr<QVProductModel>& model() const { return model_; }
  void setModel(std::shared_ptr<QVProductModel> model) { model_ = std::move(model); }
  void setBackBlock(std::function<void()> block) { backBlock_ = std::move(block); }

  std::shared_ptr<ui::TableView> tableView();
  const std::shared_ptr<QVRemindSettingView>& riseView() const { return riseView_; }
  const std::shared_ptr<QVRemindSettingView>& fallView() const { return fallView_; }

  void getSubscribePrices();
  void commitRemind();

  // Overridden from QVViewController:
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;

 private:
  enum class Load { Alert };

  std::optional<qint64> productID() const;
  std::shared_ptr<QVRemindSettingView> makeRow(int type);

  QVScreenKit kit_{this};
  std::shared_ptr<QVProductModel> model_;
  std::function<void()> backBlock_;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<QVRemindSettingView> riseView_;
  std::shared_ptr<QVRemindSettingView> fallView_;
};
