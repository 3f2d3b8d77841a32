#pragma once

#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {
class Label;
}

// The bar of column titles over the quote lists: "品种", "最新" and "幅度" in three equal
// columns (the third moved 10 points right), on "#f3f8fe" between two "#cccccc" hairlines.
// Users give it 39 points of height.
//
// Its editing look (showTop; only the watchlist uses it) hides "最新" and "幅度" and shows
// "置顶" over the rows' pin buttons and "拖动" over their reorder handles: "拖动" ends 10 points
// left of the right edge, "置顶" 100 (screens 480 or 568 high), 130 (667), 150 (736) or 100
// (any other height) points left of it. "品种" always shows. dismissTop returns to the titles.
class QVMarketSectionHeadView : public ui::View {
 public:
  void showTop();
  void dismissTop();

  // The three column labels, left to right.
  const std::vector<std::shared_ptr<ui::Label>>& labels() const { return labels_; }
  const std::shared_ptr<ui::Label>& topLabel() const { return topLabel_; }
  const std::shared_ptr<ui::Label>& moveLabel() const { return moveLabel_; }

  // How far "置顶" ends left of the head's right edge on a screen `screenHeight` high.
  static double topLabelRightInset(double screenHeight);

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::vector<std::shared_ptr<ui::Label>> labels_;
  std::shared_ptr<ui::View> topDivider_;
  std::shared_ptr<ui::View> bottomDivider_;
  std::shared_ptr<ui::Label> topLabel_;
  std::shared_ptr<ui::Label> moveLabel_;
};
