#pragma once

#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TableView;
}  // namespace ui

struct QVHolds;

// The row of an open holding on the positions page, 59 points high: a 4 × 34 marker in the
// colour of the side, the name over the side word ("买" for a whole quantity of 0 or more, "卖"
// below) and |q|; in the middle the cost (average price) over the current price |value ÷ q|;
// at the right, 35 from the edge, the profit or loss in dollars over the return in percent,
// both coloured by the sign of the percentage; the action icon 18 from the right edge, with a
// 20-point strip along the right edge that acts as the icon. Prices carry the holding's
// precision and stay in double. The percentage is 0 when the average price is 0.
//
// A tap on the icon or the strip (or selectCell) hands moreBlock the icon's frame in window
// coordinates grown by 4 points on every side.
class QVTransactionCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("cellID");

  static std::shared_ptr<QVTransactionCell> cellWithTableView(ui::TableView& tableView);

  QVTransactionCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
  ~QVTransactionCell() override;

  void fillCellWithQvHolds(const std::shared_ptr<QVHolds>& hold);

  const std::function<void(QRectF)>& moreBlock() const { return moreBlock_; }
  void setMoreBlock(std::function<void(QRectF)> block) { moreBlock_ = std::move(block); }
  // The action icon's and the strip's action.
  void gotoMore();
  // The same as a tap on the action icon.
  void selectCell();

  const std::shared_ptr<ui::View>& typeImageView() const { return typeImageView_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& typeLabel() const { return typeLabel_; }
  const std::shared_ptr<ui::Label>& numLabel() const { return numLabel_; }
  const std::shared_ptr<ui::Label>& capitalLabel() const { return capitalLabel_; }
  const std::shared_ptr<ui::Label>& currentPriceLabel() const { return currentPriceLabel_; }
  const std::shared_ptr<ui::Label>& profitandLabel() const { return profitandLabel_; }
  const std::shared_ptr<ui::Label>& percentageLabel() const { return percentageLabel_; }
  const std::shared_ptr<ui::Button>& moreBtn() const { return moreBtn_; }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::function<void(QRectF)> moreBlock_;
  std::shared_ptr<ui::View> typeImageView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> typeLabel_;
  std::shared_ptr<ui::Label> numLabel_;
  std::shared_ptr<ui::Label> capitalLabel_;
  std::shared_ptr<ui::Label> currentPriceLabel_;
  std::shared_ptr<ui::Label> profitandLabel_;
  std::shared_ptr<ui::Label> percentageLabel_;
  std::shared_ptr<ui::Button> moreBtn_;
  std::shared_ptr<ui::Button> moreStrip_;
};
