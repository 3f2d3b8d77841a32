#pragma once

#include <functional>
#include <memory>

#include "app/community/QVFollowAction.h"
#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A row of the followee list, 69 high: the avatar, the name over a red or green mark and the
// day's largest profit (no decimals), the month's return (two decimals) over "月收益率", and at
// the right the follow icon ("qv_follow" while followed, "qv_no_follow" after an unfollow),
// whose tap runs followBlock. Figures take the colour of their sign; a missing one shows "--".
class QVFollowCell : public ui::TableViewCell, public QVFollowRow {
 public:
  QVFollowCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  void fillCellWithPushModel(std::shared_ptr<QVUser> user);
  void setFollowBlock(std::function<void()> block) { followBlock_ = std::move(block); }
  void followTapped();

  // Overridden from QVFollowRow:
  const std::shared_ptr<QVUser>& shownUser() const override { return user_; }
  void setFollowState(bool followed) override;

  const std::shared_ptr<ui::ImageView>& headImageView() const { return headImageView_; }
  const std::shared_ptr<ui::Label>& userNameLabel() const { return userNameLabel_; }
  const std::shared_ptr<ui::ImageView>& ledImageView() const { return ledImageView_; }
  const std::shared_ptr<ui::Label>& dayValueLabel() const { return dayValueLabel_; }
  const std::shared_ptr<ui::Label>& monthValueLabel() const { return monthValueLabel_; }
  const std::shared_ptr<ui::Label>& monthLabel() const { return monthLabel_; }
  const std::shared_ptr<ui::ImageView>& followImageView() const { return followImageView_; }

 protected:
  void initialize() override;

 private:
  std::shared_ptr<QVUser> user_;
  std::function<void()> followBlock_;
  std::shared_ptr<ui::ImageView> headImageView_;
  std::shared_ptr<ui::Label> userNameLabel_;
  std::shared_ptr<ui::ImageView> ledImageView_;
  std::shared_ptr<ui::Label> dayValueLabel_;
  std::shared_ptr<ui::Label> monthValueLabel_;
  std::shared_ptr<ui::Label> monthLabel_;
  std::shared_ptr<ui::ImageView> followImageView_;
};
