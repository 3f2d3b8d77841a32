#pragma once

#include <QStringList>
#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"

namespace ui {
class BarButtonItem;
class Label;
class TableViewCell;
}  // namespace ui

class QVConfirmAlert;
class QVRestOrderViewController;
class QVTradeDetailFooterView;
struct QVHolds;
struct QVProduct;
struct QVProductModel;

// "持仓详情": one open holding on a screen of its own, pushed by whoever wants to show it (no
// screen of the app opens it yet) with `hold` set before it loads and, optionally, `product`
// (only its alert mark is read). Seven rows: the holding's header (QVTransDetailCell), "数量" /
// "盈亏($) ", "本金" / "百分比   ", "成本" / "货币类型", two spacers and the price chart of the
// chart subsystem; the footer "加/减仓", "平仓", "止盈/止损"; the alert editor in the bar.
//
// - Loading asks for the product's status by symbol; an open market switches the footer on and
//   gives the chart the product. A closed market (or no answer) leaves the footer off.
// - Every account snapshot that holds the symbol replaces the holding and redraws the figures
//   (but the cost) and the header row; a snapshot without it changes nothing; an empty one
//   redraws from the held holding.
// - Figures, in double: |q|; the converted profit ("--" when it is exactly 0 on an update, or
//   without profit_and_loss when built); the capital avg × |q| ÷ leverage and the return on
//   margin in percent, each "--" where its divisor (leverage, average price) is 0 or missing;
//   the cost with the holding's precision; the currency.
// - "平仓" asks first (during the guided tour it closes at once) and closes under the close
//   latch with "正在平仓..."; success "平仓成功" and the screen pops, failure
//   "平仓失败,请稍后再试!". "止盈/止损" presents the stop-order screen; once it placed its orders
//   the tab shows its pending orders and this screen pops.
class QVTransactionDetailViewController : public QVViewController,
                                          public ui::TableViewDataSource,
                                          public ui::TableViewDelegate {
 public:
  static constexpr int kRowCount = 7;

  QVTransactionDetailViewController();
  ~QVTransactionDetailViewController() override;

  const std::shared_ptr<QVHolds>& hold() const { return hold_; }
  void setHold(std::shared_ptr<QVHolds> hold) { hold_ = std::move(hold); }
  const std::shared_ptr<QVProduct>& product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product) { product_ = std::move(product); }

  // The live update (the original's reloadView, which the base screen's reload placeholder
  // accessor also names).
  void reloadHold();
  void getProductDetail();
  void reloadWebView();
  void openDetailVC();
  void closeOut();
  void unwind();
  void reverseCloseOut();
  void gotoSettingRemind();
  void showErrorCode(int status);
  void clearCookie();

  std::shared_ptr<ui::TableView> tableView();
  const std::shared_ptr<QVTradeDetailFooterView>& footerView() const { return footerView_; }
  const std::shared_ptr<QVProductModel>& qvProduct() const { return qvProduct_; }
  const std::shared_ptr<ui::ViewController>& chartPortraitViewController() const { return chart_; }
  const std::shared_ptr<QVRestOrderViewController>& resetOrderVC() const { return resetOrderVC_; }
  const std::shared_ptr<ui::BarButtonItem>& rightBtn() const { return rightBtn_; }
  const std::shared_ptr<QVConfirmAlert>& confirmation() const { return confirmation_; }
  bool isClosing() const { return kit_.isActing(QVAction::Close); }
  double scale() const { return scale_; }

  const std::shared_ptr<ui::Label>& numLabel() const { return numLabel_; }
  const std::shared_ptr<ui::Label>& earnLabel() const { return earnLabel_; }
  const std::shared_ptr<ui::Label>& capitalLabel() const { return capitalLabel_; }
  const std::shared_ptr<ui::Label>& profitandLabel() const { return profitandLabel_; }
  const std::shared_ptr<ui::Label>& costPriceLabel() const { return costPriceLabel_; }
  const std::shared_ptr<ui::Label>& positionRatioLabel() const { return positionRatioLabel_; }

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;
  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  enum class Load { Status };

  void setUpTableView();
  void setupFooterView();
  void footerSelected(int tag);
  std::shared_ptr<ui::TableViewCell> buildRow(int row);
  void buildFigureRow(ui::View& content, int row);
  void buildChartRow(ui::View& content);
  // Sets a figure's text and colour and sizes it, keeping its right edge.
  void setFigure(ui::Label& label, const QString& text, const QColor& color);
  void fillFigures(bool building);
  // The product the charts are opened with: the holding's name and symbol, and its latest price
  // as the current price.
  std::shared_ptr<QVProduct> chartProduct() const;

  QVScreenKit kit_{this};
  std::shared_ptr<QVHolds> hold_;
  std::shared_ptr<QVProduct> product_;
  std::shared_ptr<QVProductModel> qvProduct_;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<QVTradeDetailFooterView> footerView_;
  std::shared_ptr<ui::ViewController> chart_;
  std::shared_ptr<QVRestOrderViewController> resetOrderVC_;
  std::shared_ptr<QVConfirmAlert> confirmation_;
  std::shared_ptr<ui::BarButtonItem> rightBtn_;
  QStringList leftTitleArr_;
  QStringList rightTitleArr_;
  std::shared_ptr<ui::Label> numLabel_;
  std::shared_ptr<ui::Label> earnLabel_;
  std::shared_ptr<ui::Label> capitalLabel_;
  std::shared_ptr<ui::Label> profitandLabel_;
  std::shared_ptr<ui::Label> costPriceLabel_;
  std::shared_ptr<ui::Label> positionRatioLabel_;
  double scale_ = 1;
};
