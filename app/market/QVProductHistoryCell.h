#pragma once

#include <functional>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
class TableView;
}  // namespace ui

struct QVProduct;
class QVLikeButton;

// A product row of the search screen's history and result lists, 49 points high: the
// market's icon, the symbol, the name (at 135 on screens 480 or 568 high, else 145; system 14
// there, else 15) and a QVLikeButton ("自选" red / "已添加" grey, by the product's `like`). A tap
// on the button runs `operation` with the product. Every row keeps its button in step with
// "QVDidAddOptionalNote" and "QVDidDeleteOptionalNote" for a product of the same symbol,
// without touching its own product. The bottom line starts 20 in (short) or at the left (long).
class QVProductHistoryCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("productHistory");
  using Operation = std::function<void(const std::shared_ptr<QVProduct>&)>;

  static std::shared_ptr<QVProductHistoryCell> cellWithTableView(ui::TableView& tableView);
  QVProductHistoryCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  const std::shared_ptr<QVProduct>& product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product);
  void setOperation(Operation operation) { operation_ = std::move(operation); }
  void longDivider();
  void showtDivider();

  const std::shared_ptr<ui::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<ui::Label>& symbolLabel() const { return symbolLabel_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<QVLikeButton>& likeButton() const { return likeButton_; }
  const std::shared_ptr<ui::View>& divider() const { return divider_; }

 protected:
  void initialize() override;

 private:
  void settingData();
  void likeButtonDidClick();
  void didAddOptional(const std::shared_ptr<QVProduct>& product);
  void didDeleteOptional(const std::shared_ptr<QVProduct>& product);
  bool showsSymbolOf(const std::shared_ptr<QVProduct>& product) const;

  std::shared_ptr<QVProduct> product_;
  Operation operation_;
  std::shared_ptr<ui::ImageView> iconView_;
  std::shared_ptr<ui::Label> symbolLabel_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<QVLikeButton> likeButton_;
  std::shared_ptr<ui::View> divider_;
};
