#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A radio row: the name (14 points) 15 from the left and a 30 × 30 mark 15 from the right,
// "qv_radio_selected" when selected, "qv_radio_noselected" otherwise. No screen makes it.
class QVExperienceCell : public ui::TableViewCell {
 public:
  QVExperienceCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
  ~QVExperienceCell() override;

  void fillCellWithName(const QString& name, bool select);
  bool isSelect() const { return isSelect_; }
  void setIsSelect(bool select);

  std::shared_ptr<ui::Label> nameLabel() const { return nameLabel_.lock(); }
  std::shared_ptr<ui::ImageView> radioView() const { return radioView_.lock(); }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  bool isSelect_ = false;
  QSizeF nameSize_;
  std::weak_ptr<ui::Label> nameLabel_;
  std::weak_ptr<ui::ImageView> radioView_;
};
