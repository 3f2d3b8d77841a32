#pragma once

#include <QtGlobal>
#include <memory>

#include "app/core/QVPagedList.h"
#include "app/core/QVScreenKit.h"
#include "app/market/QVMarketPage.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/view_controller.h"

struct QVProducts;

// What sets one market's list apart from the others.
struct QVMarketListKind {
  qint64 subCategory;           // "sub_category" of the list request
  bool postsStockReload;        // posts "kStockViewControllerReloadData" as each page-1 load starts
  double bottomInset;           // the table's bottom content inset
  bool columnHeader;            // a QVMarketSectionHeadView (39 points) as the section header
  bool unlocksPagerOnFirstRow;  // a tap on row 0 turns the market tab's paging back on
};

// One paged quote list of one market, twenty products to a page, open markets first. The six
// markets are subclasses that only name their kind (QVMarketListPages.h).
//
// - The view's load requests page 1; pull-down and reloadData reload from page 1; the footer
//   (shown while more pages remain by the paging headers) asks for the next page, never past
//   the last. A page that failed is asked for again by the next scroll. Prices change only
//   when the list reloads: nothing polls.
// - Rows: every open product of all pages loaded (page order, then server order), then every
//   closed one. A reload's rows replace the old ones only when its answer arrives.
// - Only the answer to the latest page-1 request is applied, and a next page only when no
//   page-1 request went out after it; every answer stops the spinners.
// - While isShowing and not reloading, each scroll posts "QVMarketViewControllerShowTopButton"
//   at a vertical offset of (screen height − 104) or more, else the hide notification.
// - A tap opens "QVMarketDetialViewController" (the screen table) with the row's product.
class QVMarketListViewController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public QVMarketPage {
 public:
  explicit QVMarketListViewController(QVMarketListKind kind);
  ~QVMarketListViewController() override;

  const QVMarketListKind& kind() const { return kind_; }
  const std::shared_ptr<QVProducts>& model() const { return model_; }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  bool dontPostNote() const { return dontPostNote_; }

  void loadData();
  void loadMore();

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

  // Overridden from ui::TableViewDelegate:
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

 private:
  enum class Load { Products };

  void configView();
  void configRefresh();
  void showPage(std::shared_ptr<QVProducts> page, bool first);
  void pageSettled();
  void unlockMarketPager();

  QVMarketListKind kind_;
  QVScreenKit kit_{this};
  QVPagedList<QVProducts> list_;
  std::shared_ptr<QVProducts> model_;
  std::weak_ptr<ui::TableView> tableView_;
  bool dontPostNote_ = false;
};
