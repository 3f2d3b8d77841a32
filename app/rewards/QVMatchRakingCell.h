#pragma once

#include <QString>
#include <memory>

#include "platform/graphics/attributed_string.h"
#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
class TableView;
}  // namespace ui

struct QVUserModel;

// One ranked user of a competition (the interface file "QVMatchRakingCell"): a grey spacer
// strip across the top between two hairlines, then the rank picture ("mat_rank_num_01" for the
// first row; none where the app has no picture for the rank), the avatar, the name (100 wide on
// screens of 480, 568 or any other height, 150 on 667, 180 on 736) and the profit text: the rate
// "-3.50%" in red over "比赛收益" in grey, centred; "--" when the rate is missing. A hairline under
// the row shows only on the last row; the first row hides the strip's top hairline.
class QVMatchRakingCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("matchRanking");
  static inline const QString kInterfaceFile = QStringLiteral("QVMatchRakingCell");
  static constexpr double kSpacerHeight = 10;
  static constexpr double kHairline = 0.3;

  static std::shared_ptr<QVMatchRakingCell> cellWithTableView(ui::TableView& tableView);
  // The two-style profit text of a rate in percent (missing: "--").
  static gfx::AttributedString profitText(std::optional<double> profitRate);
  // The name label's width for a screen `height` points high.
  static double nameWidthForScreenHeight(double height);

  QVMatchRakingCell();
  ~QVMatchRakingCell() override;

  void setRanking(int ranking);
  void setUser(std::shared_ptr<QVUserModel> user);
  void showDivider();
  void hidenTopDivider();

  int ranking() const { return ranking_; }
  const std::shared_ptr<QVUserModel>& user() const { return user_; }
  const std::shared_ptr<ui::ImageView>& rankIcon() const { return rankIcon_; }
  const std::shared_ptr<ui::ImageView>& headIcon() const { return headIcon_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& profitLabel() const { return profitLabel_; }
  const std::shared_ptr<ui::View>& topDivider() const { return topDivider_; }
  const std::shared_ptr<ui::View>& bottomDivider() const { return bottomDivider_; }
  const std::shared_ptr<ui::View>& divider() const { return divider_; }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  int ranking_ = 0;
  std::shared_ptr<QVUserModel> user_;
  std::shared_ptr<ui::View> top_;
  std::shared_ptr<ui::View> topDivider_;
  std::shared_ptr<ui::View> bottomDivider_;
  std::shared_ptr<ui::ImageView> rankIcon_;
  std::shared_ptr<ui::ImageView> headIcon_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> profitLabel_;
  std::shared_ptr<ui::View> divider_;
  double nameWidth_ = 100;
};
