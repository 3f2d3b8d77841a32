#pragma once

#include <QPointF>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {
class GestureRecognizer;
class Label;
}  // namespace ui

// The title bar above a horizontally paging area: equal-width titles, the selected one in
// "#333333" 16-point, the others "#999999" 14-point, a red indicator half a segment wide under
// the selected title and a "#cccccc" hairline along the bottom. The host gives it its frame
// (44 points high) and background.
//
// Every horizontal measure comes from the screen width sw (rt::Device), not the bar's width:
// with n titles a segment is w = sw / n wide; title i (tag 1000 + i) is w wide and sw / 320 × 44
// high, its left edge at w × i, centred vertically on the bar; the indicator strip is
// (x, 42, w, 2) with the red bar (w / 4, 0, w / 2, 2) in it; the hairline is (0, 43.5, sw, 0.5).
//
// - A tap on a title other than the selected one moves the strip under it, selects it and runs
//   `selectBlock` with its index; a tap on the selected title does nothing.
// - changeTitleLabelWithContentOffset (from the paging area's did-scroll) puts the strip at
//   x = offset.x / n: it follows the pages; a non-finite offset leaves it where it is.
// - changeTitleLabelColorWithContentOffset (when the paging area rests) selects the title of
//   the page at the offset, index = offset.x / sw truncated towards zero, without running the
//   block. An offset that is not a number or whose index lies outside the titles changes
//   nothing.
// - Without titles only the hairline shows.
class GSCustomSegmentView : public ui::View {
 public:
  using SelectBlock = std::function<void(long index)>;

  static constexpr int kTagBase = 1000;

  static std::shared_ptr<GSCustomSegmentView> initWithItem(const QStringList& titles);
  explicit GSCustomSegmentView(QStringList titles);
  ~GSCustomSegmentView() override;

  // The tap action of a title's recogniser.
  void selectTitle(ui::GestureRecognizer& tap);
  void changeTitleLabelWithContentOffset(QPointF offset);
  void changeTitleLabelColorWithContentOffset(QPointF offset);

  const SelectBlock& selectBlock() const { return selectBlock_; }
  void setSelectBlock(SelectBlock block) { selectBlock_ = std::move(block); }
  QPointF lastPoint() const { return lastPoint_; }
  void setLastPoint(QPointF point) { lastPoint_ = point; }

  const QStringList& itemsArr() const { return itemsArr_; }
  long itemCount() const { return itemCount_; }
  const std::vector<std::shared_ptr<ui::Label>>& labelArray() const { return labelArray_; }
  // Null without titles.
  std::shared_ptr<ui::Label> lineLabel() const { return lineLabel_; }
  std::shared_ptr<ui::Label> lastLabel() const { return lastLabel_; }
  // The index of the selected title, −1 without titles.
  long selectedIndex() const;

 protected:
  void initialize() override;

 private:
  void layoutSubview();
  double segmentWidth() const;
  // Makes the label the selected one.
  void select(const std::shared_ptr<ui::Label>& label);

  QStringList itemsArr_;
  long itemCount_;
  std::vector<std::shared_ptr<ui::Label>> labelArray_;
  std::shared_ptr<ui::Label> lineLabel_;
  std::shared_ptr<ui::Label> lastLabel_;
  SelectBlock selectBlock_;
  QPointF lastPoint_;
};
