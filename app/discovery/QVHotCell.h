#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
class TableView;
}  // namespace ui

class QVFindPie;
struct QVProduct;

// One row of the hot-products page: the name over the market-state icon and the symbol, the
// price over the change (both centred, the change in the rise or fall colour), and the
// product's buy/sell ring, drawn 0.1 s after the row is filled. Closed markets get a grey row.
class QVHotCell : public ui::TableViewCell {
 public:
  static constexpr char kReuseIdentifier[] = "hot";
  static constexpr double kPieDelay = 0.1;

  // A free row of the table, or a new one.
  static std::shared_ptr<QVHotCell> cellWithTableView(ui::TableView& tableView);
  QVHotCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  const std::shared_ptr<QVProduct>& product() const { return product_; }
  // Stores the product and, when there is one, fills the row.
  void setProduct(std::shared_ptr<QVProduct> product);

  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& symbolLabel() const { return symbolLabel_; }
  const std::shared_ptr<ui::Label>& dataLabel() const { return dataLabel_; }
  const std::shared_ptr<ui::ImageView>& marIco() const { return marIco_; }
  const std::shared_ptr<ui::ImageView>& marCon() const { return marCon_; }
  const std::shared_ptr<QVFindPie>& pieView() const { return pieView_; }

 protected:
  void initialize() override;

 private:
  void settingData();

  std::shared_ptr<QVProduct> product_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> symbolLabel_;
  std::shared_ptr<ui::Label> dataLabel_;
  std::shared_ptr<ui::ImageView> marIco_;
  std::shared_ptr<ui::ImageView> marCon_;
  std::shared_ptr<QVFindPie> pieView_;
};
