#pragma once

#include <QPointF>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {
class GestureRecognizer;
class Label;
}  // namespace ui

// A tab bar of four titles ("热门交易", "收益高手", "常胜高手", "比赛排行", tags 1000 to 1003) with
// a red line under the selected one, driven by taps and by a pager's horizontal offset. A tap
// on another title moves the line there, selects the title (bold) and tells selectBlock its
// index; following a pager moves the line a quarter of the offset and selects the page's title
// without telling anyone.
class QVSlitherView : public ui::View {
 public:
  static constexpr int kFirstTag = 1000;

  QVSlitherView();

  void setSelectBlock(std::function<void(int index)> block) { selectBlock_ = std::move(block); }
  // For the view's user; the view does not read it.
  QPointF lastPoint() const { return lastPoint_; }
  void setLastPoint(QPointF point) { lastPoint_ = point; }

  void selectTitle(ui::GestureRecognizer& recognizer);
  void changeTitleLabelWithContentOffset(QPointF offset);
  void changeTitleLabelColorWithContentOffset(QPointF offset);

  const std::vector<std::shared_ptr<ui::Label>>& labelArr() const { return labelArr_; }
  const std::shared_ptr<ui::Label>& lastLabel() const { return lastLabel_; }
  const std::shared_ptr<ui::View>& lineLabel() const { return lineLabel_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  // Makes `label` the selection (bold or plain 18), the former one plain 16 again.
  void select(const std::shared_ptr<ui::Label>& label, bool bold);

  std::vector<std::shared_ptr<ui::Label>> labelArr_;
  std::shared_ptr<ui::Label> lastLabel_;
  std::shared_ptr<ui::View> lineLabel_;
  std::shared_ptr<ui::View> hairline_;
  std::function<void(int)> selectBlock_;
  QPointF lastPoint_;
  double lineLeft_ = 0;
};
