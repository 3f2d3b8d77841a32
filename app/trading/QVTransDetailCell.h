#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
class TableView;
}  // namespace ui

struct QVHolds;

// The header row of a holding (the position detail screen and the stop-order screen): a long
// or short icon at the left edge, the name (bold 16, "--," without one) over the symbol (13,
// "--" without one), and at the right the latest price (bold 16, app red) over "最新价".
// The latest price is |value ÷ q| (|value| when q is 0) with the holding's precision.
class QVTransDetailCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("TranscationCellID1");

  // A free row of the table, or a new one without selection style.
  static std::shared_ptr<QVTransDetailCell> cellWithTableView(ui::TableView& tableView);

  QVTransDetailCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
  ~QVTransDetailCell() override;

  void fillCellWithQvHolds(const std::shared_ptr<QVHolds>& hold);

  const std::shared_ptr<ui::ImageView>& typeImageView() const { return typeImageView_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& codeLabel() const { return codeLabel_; }
  const std::shared_ptr<ui::Label>& currentPriceLabel() const { return currentPriceLabel_; }
  const std::shared_ptr<ui::Label>& hintLabel() const { return hintLabel_; }
  // Whether the icon shows the short side.
  bool showsShort() const { return showsShort_; }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  bool showsShort_ = false;
  std::shared_ptr<ui::ImageView> typeImageView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> codeLabel_;
  std::shared_ptr<ui::Label> currentPriceLabel_;
  std::shared_ptr<ui::Label> hintLabel_;
};
