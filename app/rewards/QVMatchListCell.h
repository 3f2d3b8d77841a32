#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
class TableView;
}  // namespace ui

struct QVMatchItem;

// One competition of the list: its state icon at the left ("act_ico_gra_will" not started,
// "act_ico_gra" running, "act_ico_gra_ed" ended), the title above the row's middle and the
// period below it, and the arrow "act_ico_next" at the right. Fonts by the screen's height:
// 15 and 13 on the small phones, 17 and 15 on the others.
class QVMatchListCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("match");

  static std::shared_ptr<QVMatchListCell> cellWithTableView(ui::TableView& tableView);

  QVMatchListCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
  ~QVMatchListCell() override;

  void setItem(std::shared_ptr<QVMatchItem> item);
  const std::shared_ptr<QVMatchItem>& item() const { return item_; }

  const std::shared_ptr<ui::ImageView>& stateIcon() const { return stateIcon_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<QVMatchItem> item_;
  std::shared_ptr<ui::ImageView> stateIcon_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::ImageView> arrow_;
};
