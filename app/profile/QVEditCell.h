#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
class TableView;
}  // namespace ui

class QVEditBreedView;
class QVEditItem;
class QVEditSexView;

// The one row of the edit-profile table: the item's title at the left and, by the item's class,
// its value at the right. All six accessory views are hidden before each fill, so a reused row
// shows only what its new item shows:
// - a QVEditTitleItem: the value ("#666666") 15 from the right, no arrow;
// - every arrow item: the arrow "edit_ico_next" 15 from the right and, 13 left of it, the round
//   bordered avatar (57 × 57) of a QVEditArrowImageItem, the right-aligned value ("#999999";
//   200 wide, 260 on 667-point-high screens, 290 on 736) of a QVEditArrowLabelItem, the gender
//   display of a QVEditArrowSexItem or the tags of a QVEditArrowBreedItem.
class QVEditCell : public ui::TableViewCell {
 public:
  static inline const QString kIdentifier = QStringLiteral("editCell");

  // A free cell of the table, else a new one.
  static std::shared_ptr<QVEditCell> cellWithTableView(ui::TableView& tableView);
  // The arrow value label's width on this screen.
  static double arrowSubTitleWidth();

  QVEditCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
  ~QVEditCell() override;

  const std::shared_ptr<QVEditItem>& item() const { return item_; }
  void setItem(std::shared_ptr<QVEditItem> item);

  std::shared_ptr<ui::ImageView> arrowView() const { return arrowView_.lock(); }
  std::shared_ptr<ui::ImageView> headerView() const { return headerView_.lock(); }
  std::shared_ptr<ui::Label> subTitleLabel() const { return subTitleLabel_.lock(); }
  std::shared_ptr<ui::Label> arrowSubTitleLabel() const { return arrowSubTitleLabel_.lock(); }
  std::shared_ptr<QVEditSexView> sexView() const { return sexView_.lock(); }
  std::shared_ptr<QVEditBreedView> breedView() const { return breedView_.lock(); }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void settingData();
  void hidenSubViews();
  void showAvatar(const QString& address);

  std::shared_ptr<QVEditItem> item_;
  std::weak_ptr<ui::ImageView> arrowView_;
  std::weak_ptr<ui::ImageView> headerView_;
  std::weak_ptr<ui::Label> subTitleLabel_;
  std::weak_ptr<ui::Label> arrowSubTitleLabel_;
  std::weak_ptr<QVEditSexView> sexView_;
  std::weak_ptr<QVEditBreedView> breedView_;
};
