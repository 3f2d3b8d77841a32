#pragma once

#include <memory>

#include "platform/ui/containers/index_path.h"
#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

struct QVUser;

// A ranking row: gold, blue and grey badges on the first three rows, the position in red from
// the fourth on, then the avatar ("thumb.jpg" until loaded), the name, "交易记录" and an arrow.
// Lengths scale by 1.104 on a 414-point-wide screen only.
class QVRankingCell : public ui::TableViewCell {
 public:
  // `cellStyle` does not change the look.
  QVRankingCell(ui::TableViewCellStyle style, const QString& reuseIdentifier, int cellStyle);

  void fillCellWithQVPay(const QVUser& record, const ui::IndexPath& path);

  double sizeScale() const { return sizeScale_; }
  const std::shared_ptr<ui::ImageView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<ui::Label>& rankLabel() const { return rankLabel_; }
  const std::shared_ptr<ui::ImageView>& headImageView() const { return headImageView_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& transListLabel() const { return transListLabel_; }
  const std::shared_ptr<ui::ImageView>& arrowImage() const { return arrowImage_; }

 protected:
  void initialize() override;

 private:
  double sizeScale_ = 1;
  double screenWidth_ = 0;
  std::shared_ptr<ui::ImageView> iconImageView_;
  std::shared_ptr<ui::Label> rankLabel_;
  std::shared_ptr<ui::ImageView> headImageView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> transListLabel_;
  std::shared_ptr<ui::ImageView> arrowImage_;
};
