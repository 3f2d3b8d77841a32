#pragma once

#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// The pop-up of a tour step: its explanation on a framed card and, at the right edge, the
// button area "下一步" (the "next" look) or "完成教程" (the finishing look). Only the button
// area takes taps; a tap there runs `nextBlock`. Laid out by constraints, so it takes any
// frame; the caller sets the frame, the clear background and `nextBlock`. s is `scale` (W ÷ 375
// on screens wider than 375 up to 414, else 1):
//
// - background: "guide_btn_frame" (next) or "guide_pop_frame" (finish), filling the pop-up;
// - button area: "guide_btn_next" / "guide_btn_finish", 70s − 1 wide, against the right edge
//   (−0.5), from 0.5 below the top to 0.5 below the bottom;
// - icon "guide_ico_next" 22s × 21s, 19s from the top / "guide_ico_finish" 37s × 25s, 24s from
//   the top, centred on the button area; the caption (white, system 14s, one line) 30s / 34s
//   below the icon's top, centred on it;
// - the text ("#333333", system 18, line spacing 4, as many lines as it takes within
//   W − 130), centred vertically and 35 points left of the pop-up's centre; where its lines
//   would run over the card (narrow screens), in a smaller size that fits, down to 12.
class QVStepView : public ui::View {
 public:
  QVStepView(QString content, bool finish);
  ~QVStepView() override;

  const std::shared_ptr<ui::Label>& contentLabel() const { return contentLabel_; }
  const std::shared_ptr<ui::Label>& nextLabel() const { return nextLabel_; }
  const std::shared_ptr<ui::ImageView>& clickImageView() const { return clickImageView_; }
  double scale() const { return scale_; }
  bool isFinish() const { return finish_; }

  void setNextBlock(std::function<void()> block) { nextBlock_ = std::move(block); }
  // The button area's tap.
  void gotoNext();

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  static constexpr double kTextFont = 18;
  static constexpr double kSmallestTextFont = 12;
  static QSizeF textBox();

  QString content_;
  bool finish_ = false;
  std::shared_ptr<ui::Label> contentLabel_;
  std::shared_ptr<ui::Label> nextLabel_;
  std::shared_ptr<ui::ImageView> clickImageView_;
  double scale_ = 1;
  std::function<void()> nextBlock_;
  QSizeF textSize_;
  double fittedHeight_ = 0;
};
