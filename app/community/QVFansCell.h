#pragma once

#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

struct QVUser;

// A row of the fan list, 69 high: the avatar, the name, and at the right the fan's total return
// under "总收益率": "+12.30%" at or above zero, below zero the number as the service sent it
// ("-3.5%"), "--" when missing, in the colour of its sign.
class QVFansCell : public ui::TableViewCell {
 public:
  QVFansCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  void fillCellWithPushModel(const QVUser& user);

  const std::shared_ptr<ui::ImageView>& headImageView() const { return headImageView_; }
  const std::shared_ptr<ui::Label>& userNameLabel() const { return userNameLabel_; }
  const std::shared_ptr<ui::Label>& monthValueLabel() const { return monthValueLabel_; }
  const std::shared_ptr<ui::Label>& monthLabel() const { return monthLabel_; }

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::ImageView> headImageView_;
  std::shared_ptr<ui::Label> userNameLabel_;
  std::shared_ptr<ui::Label> monthValueLabel_;
  std::shared_ptr<ui::Label> monthLabel_;
};
