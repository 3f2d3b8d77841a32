#pragma once

#include <memory>
#include <vector>

#include "app/core/QVPagedList.h"
#include "app/core/QVScreenKit.h"
#include "app/market/QVMarketCell.h"
#include "app/market/QVMarketPage.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/view_controller.h"

struct QVProduct;
struct QVProducts;
class QVMarketAddStockView;
class QVMarketSectionHeadView;
class QVMarketViewController;

// The watchlist (自选), page 0 of the market tab: the signed-in user's liked products, twenty
// to a page, in the server's order.
//
// States: signed out (placeholder; its tap opens the login), signed in and empty (placeholder;
// its tap opens the product search), listed (the table over the placeholder), editing (delete
// controls, reorder handles and pin buttons, entered and left on the market tab's
// "QVMarketEditItemDidClick" / "QVMarketFinishEditItemDidClick").
//
// - Drag, pin and delete change the list at once and then tell the server; when the server
//   refuses, page 1 is loaded again so the list shows what the server holds.
// - Sign-in changes, "QVDidAddOptionalNote" and "QVDidDeleteOptionalNote" keep it current; an
//   answer that arrives after a sign-out is dropped, and only the latest page-1 answer counts.
// - It keeps the market tab's edit button in step with its list (shown while listed and the
//   tab rests on this page) and asks the tab to leave editing after a load-more and when its
//   last product is deleted.
class QVMarketOptionalViewController : public ui::ViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public QVMarketCellDelegate,
                                       public QVMarketPage {
 public:
  QVMarketOptionalViewController();
  ~QVMarketOptionalViewController() override;

  std::shared_ptr<QVMarketViewController> fatherViewController() const {
    return fatherViewController_.lock();
  }
  void setFatherViewController(std::weak_ptr<QVMarketViewController> tab) {
    fatherViewController_ = std::move(tab);
  }

  const std::shared_ptr<QVProducts>& model() const { return model_; }
  // True while the watchlist holds at least one product.
  bool hasProducts() const;
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  std::shared_ptr<QVMarketAddStockView> addStockView() const { return addStockView_.lock(); }

  void loadData();
  void loadMore();
  void edit();
  void finishEdit();
  // The placeholder's tap.
  void addStock();

  // Overridden from QVMarketPage:
  void reloadData() override;
  void scrollToTop() override;

  // Overridden from ui::ViewController:
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;
  bool commitsEditingStyle() const override { return true; }
  bool movesRows() const override { return true; }
  bool canEditRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void commitEditingStyle(ui::TableView& tableView, ui::TableViewCellEditingStyle style,
                          const ui::IndexPath& path) override;
  void moveRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& from,
                          const ui::IndexPath& to) override;

  // Overridden from ui::TableViewDelegate:
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // Overridden from QVMarketCellDelegate:
  void marketCellDidClickTopWithProduct(const std::shared_ptr<QVProduct>& product) override;

 private:
  enum class Load { Likes };

  void configView();
  void configRefresh();
  void showPage(std::shared_ptr<QVProducts> page, bool first);
  void showList(bool listed);
  void refreshFinishCompletion();
  void loginStatusDidChange();
  void didAddOptional(const std::shared_ptr<QVProduct>& product);
  void didDeleteOptional(const std::shared_ptr<QVProduct>& product);
  bool tabRestsOnThisPage() const;
  void sendSort(const std::shared_ptr<QVProduct>& product, qint64 position, bool pinned);

  std::weak_ptr<QVMarketViewController> fatherViewController_;
  QVScreenKit kit_{this};
  QVPagedList<QVProducts> list_;
  std::shared_ptr<QVProducts> model_;
  std::weak_ptr<ui::TableView> tableView_;
  std::weak_ptr<QVMarketAddStockView> addStockView_;
  std::weak_ptr<QVMarketSectionHeadView> sectionHeader_;
  // Every row the table was handed, each once.
  std::vector<std::shared_ptr<QVMarketCell>> cells_;
  bool dontPostNote_ = false;
};
