#pragma once

#include <memory>
#include <optional>

#include "platform/ui/containers/index_path.h"
#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TableView;
}  // namespace ui

struct QVProduct;

// Told about a tap on a quote row's pin button.
class QVMarketCellDelegate {
 public:
  virtual ~QVMarketCellDelegate() = default;
  virtual void marketCellDidClickTopWithProduct(const std::shared_ptr<QVProduct>& product) = 0;
};

// The quote row of every product list, laid out for a row 54 points high with the table's own
// separators off: the name (left 20, top 10) above the market icon, a divider and the symbol;
// the last price centred; the change in percent ending 20 points from the right, coloured by
// sign; a "#dddddd" line along the bottom; the alert marker in the top right corner.
//
// setProduct() redraws every text, colour and icon from the product (QVQuoteText): the price,
// the change, a white ground and the open icons for an open market, "#f5f5f5" and the closed
// icons for a closed one (whatever ground the page gave the row), and the alert marker exactly
// when the product has an alert.
//
// Two modes: normal (price, change and alert marker shown) and editing (showTop: those hidden,
// the pin button shown, its centre 75, 105 or 125 points left of the right edge on screens
// 480/568, 667 or 736 high, 75 on any other). Setting a product keeps the mode but sets the
// alert marker's visibility, so a page applies the mode after the product.
class QVMarketCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("market");

  // A free row of the table (identifier "market"), or a new one from cell().
  static std::shared_ptr<QVMarketCell> cellWithTableView(ui::TableView& tableView);
  // As cellWithTableView(tableView), remembering `indexPath` in indexPath().
  static std::shared_ptr<QVMarketCell> cellWithTableView(ui::TableView& tableView,
                                                         const ui::IndexPath& indexPath);
  // A new row with identifier "market" and no accessory, outside any table.
  static std::shared_ptr<QVMarketCell> cell();

  QVMarketCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  const std::shared_ptr<QVProduct>& product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product);
  void settingData();

  void showTop();
  void dismissTop();

  std::shared_ptr<QVMarketCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QVMarketCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& symbolLabel() const { return symbolLabel_; }
  // The last price (the original's name).
  const std::shared_ptr<ui::Label>& changeLabel() const { return changeLabel_; }
  const std::shared_ptr<ui::Label>& perLabel() const { return perLabel_; }
  const std::shared_ptr<ui::Button>& topButton() const { return topButton_; }
  const std::shared_ptr<ui::ImageView>& marketIcon() const { return marIco_; }
  const std::shared_ptr<ui::ImageView>& marketDivider() const { return marCon_; }
  const std::shared_ptr<ui::ImageView>& remindImageView() const { return remindImageView_; }

  // The index path the row was last handed out for by cellWithTableView(tableView, indexPath);
  // none for a row made otherwise.
  const std::optional<ui::IndexPath>& indexPath() const { return indexPath_; }

  // How far the pin button's centre sits left of the row's right edge on a screen
  // `screenHeight` high.
  static double topButtonRightInset(double screenHeight);

 protected:
  void initialize() override;

 private:
  // The pin button's action.
  void top();

  std::shared_ptr<QVProduct> product_;
  std::optional<ui::IndexPath> indexPath_;
  std::weak_ptr<QVMarketCellDelegate> delegate_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> symbolLabel_;
  std::shared_ptr<ui::Label> changeLabel_;
  std::shared_ptr<ui::Label> perLabel_;
  std::shared_ptr<ui::Button> topButton_;
  std::shared_ptr<ui::ImageView> marIco_;
  std::shared_ptr<ui::ImageView> marCon_;
  std::shared_ptr<ui::ImageView> remindImageView_;
};
