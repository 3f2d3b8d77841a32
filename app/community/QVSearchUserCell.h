#pragma once

#include <functional>
#include <memory>

#include "app/community/QVFollowAction.h"
#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

struct QVUser;

// A row of the user search: a clock icon, the user's name, "月收益率 " with his month's rate as
// the service sent it ("--" when missing) and "%", and a follow button ("关 注" in red, or
// "已关注" in grey) that is hidden on the signed-in user's own row. A tap on the button runs
// followBlock.
class QVSearchUserCell : public ui::TableViewCell, public QVFollowRow {
 public:
  static const QString kReuseIdentifier;

  QVSearchUserCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  // Overridden from QVFollowRow:
  const std::shared_ptr<QVUser>& shownUser() const override { return user_; }

  void fillCellWithUser(std::shared_ptr<QVUser> user);
  void setFollowState(bool followed) override;
  bool followState() const { return followState_; }
  void setFollowBlock(std::function<void()> block) { followBlock_ = std::move(block); }
  void follow();

  const std::shared_ptr<ui::ImageView>& headView() const { return headView_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& monthLabel() const { return monthLabel_; }
  const std::shared_ptr<ui::Button>& followBtn() const { return followBtn_; }

 protected:
  void initialize() override;

 private:
  double scale_ = 1;
  std::shared_ptr<QVUser> user_;
  bool followState_ = false;
  std::function<void()> followBlock_;
  std::shared_ptr<ui::ImageView> headView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> monthLabel_;
  std::shared_ptr<ui::Button> followBtn_;
};
