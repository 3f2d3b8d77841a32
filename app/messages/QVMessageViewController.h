#pragma once

#include <memory>

#include "app/core/QVScreenKit.h"
#include "app/messages/QVMessageLists.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/view_controller.h"

struct QVOrder;
struct QVOrders;

// The trade messages: the latest 20 orders of the traders the signed-in user follows, one row
// each. The opener titles it ("交易消息" from the message centre, "高手动态" from the router).
// It loads at once and by pull-down (a newer load drops an older one's answer); none: "还没有
// 交易消息哦!"; a failure shows nothing and keeps the rows. A row opens the product's detail
// screen ("QVMarketDetialViewController"), its avatar the trader's page
// ("QVSuperDetailViewController", the user id as text), both through the screen table.
class QVMessageViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
 public:
  QVMessageViewController();
  ~QVMessageViewController() override;

  void loadNewData();

  const std::shared_ptr<QVOrders>& messages() const { return messages_; }
  std::shared_ptr<ui::TableView> tableView() const { return views_.table; }
  std::shared_ptr<ui::Label> noDataLabel() const { return views_.noData; }

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  enum class Load { Orders };

  void showOrders(std::shared_ptr<QVOrders> orders);
  void openTraderOf(const QVOrder& order);

  QVScreenKit kit_{this};
  std::shared_ptr<QVOrders> messages_;
  QVMessageLists::Views views_;
};
