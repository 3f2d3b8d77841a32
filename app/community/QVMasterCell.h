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

// The row of one master in a rank list, 147.5·s high (s: the width scale): his position's
// badge, avatar, name and how long ago he last traded, three figures chosen by the list's rank
// type, and a follow button.
//
// | rank type | figure 1 (single precision) | figure 2 (double) | figure 3 (as sent) |
// |---|---|---|---|
// | 0 | 月收益 month_profit_rate | 月胜率 month_winning_percentage | 月交易次数 month_trade_count |
// | 1 | 总胜率 winning_percentage | 总收益 total_profit_rate | 总交易次数 trade_count |
//
// - Rates show two decimals and "%" in the colour of the shown number's sign; a missing rate
//   shows "--" in grey, a missing count nothing.
// - The last-trade text ("最后交易:3小时前", "最后交易:--") is worked out off the main thread and
//   shown only while the row still shows that master; the avatar ("thumb.jpg" until loaded)
//   shows only what the row was last asked for.
// - The badge is the image "mat_rank_num_%02ld" of the master's `rank`.
// - The button is hidden on the signed-in user's own row; a followed master shows a grey
//   "已关注" that takes no taps. A tap runs followBlock.
class QVMasterCell : public ui::TableViewCell, public QVFollowRow {
 public:
  QVMasterCell(ui::TableViewCellStyle style, const QString& reuseIdentifier, int rankType);

  // Overridden from QVFollowRow:
  const std::shared_ptr<QVUser>& shownUser() const override { return rank_; }

  void setRank(std::shared_ptr<QVUser> master);
  const std::shared_ptr<QVUser>& rank() const { return rank_; }
  void setFollowState(bool followed) override;
  bool followState() const { return followState_; }
  void setFollowBlock(std::function<void()> block) { followBlock_ = std::move(block); }
  void followFriend();

  int rankType() const { return rankType_; }
  const std::shared_ptr<ui::ImageView>& leftImageView() const { return leftImageView_; }
  const std::shared_ptr<ui::ImageView>& headImageView() const { return headImageView_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& lastTimeLabel() const { return lastTimeLabel_; }
  const std::shared_ptr<ui::Label>& earningValueLabel() const { return earningValueLabel_; }
  const std::shared_ptr<ui::Label>& earningLabel() const { return earningLabel_; }
  const std::shared_ptr<ui::Label>& winningValueLabel() const { return winningValueLabel_; }
  const std::shared_ptr<ui::Label>& winningLabel() const { return winningLabel_; }
  const std::shared_ptr<ui::Label>& tradesNumValueLabel() const { return tradesNumValueLabel_; }
  const std::shared_ptr<ui::Label>& tradesNumLabel() const { return tradesNumLabel_; }
  const std::shared_ptr<ui::Button>& followBtn() const { return followBtn_; }

 protected:
  void initialize() override;

 private:
  void addHairlines();
  void addFollowButton();
  void showName();
  void showLastTrade();
  void showFigures();
  // The name's width: by the screen's height, as the original's layouts were.
  static double nameWidth();

  int rankType_;
  double scale_ = 1;
  std::shared_ptr<QVUser> rank_;
  bool followState_ = false;
  std::function<void()> followBlock_;
  std::shared_ptr<ui::ImageView> leftImageView_;
  std::shared_ptr<ui::ImageView> headImageView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> lastTimeLabel_;
  std::shared_ptr<ui::Label> earningValueLabel_;
  std::shared_ptr<ui::Label> earningLabel_;
  std::shared_ptr<ui::Label> winningValueLabel_;
  std::shared_ptr<ui::Label> winningLabel_;
  std::shared_ptr<ui::Label> tradesNumValueLabel_;
  std::shared_ptr<ui::Label> tradesNumLabel_;
  std::shared_ptr<ui::Button> followBtn_;
};
