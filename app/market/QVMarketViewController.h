#pragma once

#include <memory>

#include "app/base/QVRootViewController.h"
#include "app/core/QVNotification.h"
#include "platform/ui/containers/scroll_view.h"

namespace ui {
class Button;
}

class QVMarketEditButton;
class QVMarketForeignViewController;
class QVMarketGoodsViewController;
class QVMarketOptionalViewController;
class QVMarketPage;
class QVMarketSearchBar;
class QVMarketStockViewController;
class QVMarketTitleView;

// The market tab (行情): a search field in the title position, the edit button beside the
// message bell, a four-segment bar and a horizontal pager with the watchlist, the stocks page,
// forex and commodities. It loads nothing itself.
//
// - Appearing logs "行情界面"; the first appearance reloads nothing (the pages load themselves),
//   each later one reloads the page on screen.
// - Choosing a segment moves the pager there without animation and reloads that page; resting
//   after a swipe reloads the page it rests on. A page counts as on screen only at an offset
//   that is an exact multiple of the screen width.
// - The edit button shows only on the watchlist while it holds products (and while signed in
//   at load). edit() and finishEdit() alternate, each posting one notification; while editing,
//   the pager, the segments, the head button, the bell, the search field and the side menu's
//   drag do not respond.
// - The search field opens a new product search, modal, in a navigation stack without bar.
// - The back-to-top button follows the pages' show and hide notifications; its tap scrolls the
//   page on screen to the top.
class QVMarketViewController : public QVRootViewController, public ui::ScrollViewDelegate {
 public:
  // Posted by edit() and finishEdit(); object the tab.
  static constexpr QVNotification<void> EditItemDidClick{u"QVMarketEditItemDidClick"};
  static constexpr QVNotification<void> FinishEditItemDidClick{u"QVMarketFinishEditItemDidClick"};

  QVMarketViewController();
  ~QVMarketViewController() override;

  const std::shared_ptr<QVMarketTitleView>& titleView() const { return titleView_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<QVMarketOptionalViewController>& opVc() const { return opVc_; }
  const std::shared_ptr<QVMarketStockViewController>& stockVc() const { return stockVc_; }
  const std::shared_ptr<QVMarketForeignViewController>& frnVc() const { return frnVc_; }
  const std::shared_ptr<QVMarketGoodsViewController>& goodsVc() const { return goodsVc_; }
  const std::shared_ptr<ui::Button>& topButton() const { return topButton_; }
  const std::shared_ptr<QVMarketEditButton>& editButton() const { return editButton_; }
  const std::shared_ptr<QVMarketSearchBar>& searchBar() const { return searchBar_; }
  bool isFirstShow() const { return firstShow_; }
  bool isEditing() const { return editing_; }

  // The page on screen, marked as showing (the others cleared); null between pages.
  QVMarketPage* showingViewController();
  void reloadData();
  void scrollToTop();
  void segmentControlDidSelected(int index);
  void addEditBarbuttonItem();
  void deleteEditBarButtonItem();
  void edit();
  void finishEdit();
  void search();
  void showTopButton();
  void hidenTopButton();
  // Turns the pager's paging on or off (the guided tour locks it on the forex page).
  void setPagerScrollEnabled(bool enabled);

  // Overridden from QVRootViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Overridden from ui::ScrollViewDelegate:
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;

 protected:
  void initialize() override;

 private:
  void configView();
  void setupNavigationItems();
  void addPages();
  void editButtonTapped();
  void setControlsEnabled(bool enabled);
  void showGuideIfRunning();
  bool watchlistHasProducts() const;

  std::shared_ptr<QVMarketTitleView> titleView_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<QVMarketOptionalViewController> opVc_;
  std::shared_ptr<QVMarketStockViewController> stockVc_;
  std::shared_ptr<QVMarketForeignViewController> frnVc_;
  std::shared_ptr<QVMarketGoodsViewController> goodsVc_;
  std::shared_ptr<ui::Button> topButton_;
  std::shared_ptr<QVMarketEditButton> editButton_;
  std::shared_ptr<QVMarketSearchBar> searchBar_;
  bool firstShow_ = true;
  bool editing_ = false;
};
