#pragma once

#include <memory>

#include "app/base/QVRootViewController.h"
#include "app/base/QVShellPages.h"
#include "app/core/QVPagedList.h"
#include "app/core/QVScreenKit.h"
#include "app/discovery/HVWheelImageView.h"
#include "app/discovery/QVFindCell.h"
#include "platform/ui/containers/collection_view.h"

namespace ui {
class Button;
class CollectionViewFlowLayout;
}  // namespace ui

class QVFindCollectionView;
class QVFindHotView;
class QVFindModuleView;
class QVFindTipView;
struct QVBanners;
struct QVOrders;
struct QVProduct;
struct QVProducts;

// The discovery tab, "发现", the screen the app opens on: one scrolling list with a header of
// the banner carousel, the four module buttons, the hot-product tile and the caption, over the
// traders' latest orders, twenty to a page.
//
// - loadData() (start, pull-down, refresh()) sends the banner, hot (limit 1) and feed (page 1)
//   requests together, none with the token; load-more asks for the next page while "x-page" is
//   below "x-total-pages" and the footer hides when they are equal. Only the latest answer of
//   each kind counts: a later page asked before the latest first page is dropped, and so is an
//   older banner, hot or first-page answer. A failure shows nothing: the carousel and the feed
//   keep what they show and the next scroll asks for the failed page again; a failed or empty
//   hot answer hides the tile (the caption and feed move up 124 points) until a later answer
//   brings a product back.
// - Modules, feed cells and the tile open their screens through the screen table; a banner goes
//   to the banner router with its own type, key and option.
// - The top button shows from a scroll of H − 104 points down and scrolls back, as does a tap
//   on the status bar.
class QVFindViewController : public QVRootViewController,
                             public QVDiscoveryPage,
                             public ui::CollectionViewDataSource,
                             public ui::CollectionViewDelegate,
                             public HVWheelImageViewDelegate,
                             public QVFindCellDelegate {
 public:
  static constexpr double kModuleHeight = 92.5;
  static constexpr double kHotHeight = 124;
  static constexpr double kTipHeight = 49;
  static constexpr qint64 kFeedPageSize = 20;

  QVFindViewController();
  ~QVFindViewController() override;

  // The carousel's height for a screen width: 139 points on a 375-point screen.
  static double bannerHeight(double screenWidth);

  void loadData();
  void loadMore();
  void scrollToTop();
  // The invite screen for a signed-in user, the login otherwise.
  void pushIntoShareVc();

  const std::shared_ptr<QVOrders>& result() const { return result_; }
  bool hotViewIsShow() const { return hotViewIsShow_; }
  const std::shared_ptr<QVFindCollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<ui::CollectionViewFlowLayout>& flowLayout() const { return flowLayout_; }
  const std::shared_ptr<HVWheelImageView>& bannerView() const { return bannerView_; }
  const std::shared_ptr<QVFindModuleView>& moduleView() const { return moduleView_; }
  const std::shared_ptr<QVFindHotView>& hotView() const { return hotView_; }
  const std::shared_ptr<QVFindTipView>& tipView() const { return tipView_; }
  const std::shared_ptr<ui::Button>& topButton() const { return topButton_; }

  // Overridden from QVDiscoveryPage:
  void refresh() override;

  // Overridden from QVRootViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Overridden from ui::CollectionViewDataSource:
  int numberOfItemsInSection(ui::CollectionView& view, int section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(
      ui::CollectionView& view, const ui::IndexPath& path) override;

  // Overridden from ui::ScrollViewDelegate:
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // Overridden from HVWheelImageViewDelegate:
  void wheelImageViewImageClickWithItem(HVWheelImageView& view,
                                        const std::shared_ptr<HVWheelImageItem>& item,
                                        long index) override;

  // Overridden from QVFindCellDelegate:
  void findCellDidClickHeadButton(const ui::IndexPath& path) override;
  void findCellDidClickTransferButton(const ui::IndexPath& path) override;

 protected:
  void initialize() override;

 private:
  enum class Load { Banners, Hot, Feed };

  void buildViews();
  void buildHeader();
  void addRefreshControls();
  void showBanners(const QVBanners& banners);
  void showHot(const std::shared_ptr<QVProducts>& result);
  void showPage(std::shared_ptr<QVOrders> page, bool first);
  void showHotView(std::shared_ptr<QVProduct> product);
  void hidenHotView();
  void moduleClicked(int index);
  void openProduct(std::shared_ptr<QVProduct> product);
  // The order the feed shows at the path, or null.
  std::shared_ptr<QVOrder> orderAt(const ui::IndexPath& path) const;
  double headerHeight(bool withHotView) const;

  QVScreenKit kit_{this};
  QVPagedList<QVOrders> feed_;
  std::shared_ptr<QVOrders> result_;
  bool hotViewIsShow_ = true;
  std::shared_ptr<QVFindCollectionView> collectionView_;
  std::shared_ptr<ui::CollectionViewFlowLayout> flowLayout_;
  std::shared_ptr<HVWheelImageView> bannerView_;
  std::shared_ptr<QVFindModuleView> moduleView_;
  std::shared_ptr<QVFindHotView> hotView_;
  std::shared_ptr<QVFindTipView> tipView_;
  std::shared_ptr<ui::Button> topButton_;
};
