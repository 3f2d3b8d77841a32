#pragma once

#include <memory>

#include "app/core/QVScreenKit.h"
#include "app/market/QVMarketPage.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/views/view_controller.h"

namespace ui {
class Button;
}

struct QVProduct;
class QVMarketListViewController;
class QVMarketStockHeadView;
class QVMarketStockView;

// The stocks page (股票) of the market tab: the segment header (44), the index head (85), a
// grey gap (10), the column titles (39) and an inner pager with the A-share, Hong Kong, US and
// index lists, which load themselves.
//
// - Every page-1 load of any of the four lists ("kStockViewControllerReloadData") requests the
//   index head; only the answer to the latest request is shown, and a failure changes nothing.
// - A tile tap opens "QVMarketDetialViewController" (the screen table) with the tile's index.
// - reloadData and scrollToTop go to the inner list resting on screen (none while the pager
//   rests between pages), after marking it as the one showing.
class QVMarketStockViewController : public ui::ViewController,
                                    public ui::ScrollViewDelegate,
                                    public QVMarketPage {
 public:
  QVMarketStockViewController();
  ~QVMarketStockViewController() override;

  const std::shared_ptr<QVMarketStockView>& stockView() const { return stockView_; }
  const std::shared_ptr<QVMarketStockHeadView>& stockHeadView() const { return stockHeadView_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  // The inner lists: A shares, Hong Kong, US, indices.
  const std::vector<std::shared_ptr<QVMarketListViewController>>& pages() const { return pages_; }

  // The inner list on screen, marked as showing; null while the pager rests between pages.
  std::shared_ptr<QVMarketListViewController> showingViewController();
  void reloadProductHead();

  // Overridden from QVMarketPage:
  void reloadData() override;
  void scrollToTop() override;

  // Overridden from ui::ViewController:
  void viewDidLoad() override;

  // Overridden from ui::ScrollViewDelegate:
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;

 private:
  enum class Load { Head };

  void configView();
  void configNote();
  void addChildViewControllers();
  void layoutChildViewControllers();
  void titleButtonClick(ui::Button& button);
  void buttonDidClick(const std::shared_ptr<QVProduct>& product);

  QVScreenKit kit_{this};
  std::shared_ptr<QVMarketStockView> stockView_;
  std::shared_ptr<QVMarketStockHeadView> stockHeadView_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::vector<std::shared_ptr<QVMarketListViewController>> pages_;
};
