#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

struct QVUser;

// What lies over the master page's header picture (W × W·384/750, s the width scale): the
// round avatar in the middle, the follow pill half out at the right edge, and along the bottom
// a translucent red band with the three figures 月收益率, 胜率 and 日最大盈利, each "--" until a
// master is shown.
class QVSuperDetailHeaderView : public ui::View {
 public:
  QVSuperDetailHeaderView(const QRectF& frame, double scale);

  // The master's figures: one decimal and "%", or "--" (the day's largest profit read in
  // single precision), in a font of W/320 × 19.
  void showFigures(const QVUser& master);
  // The pill's text: "  已关注" or "  + 关注".
  void setFollowed(bool followed);

  const std::shared_ptr<ui::ImageView>& headimageView() const { return headimageView_; }
  const std::shared_ptr<ui::Label>& concernLabel() const { return concernLabel_; }
  const std::shared_ptr<ui::Label>& monthLabel() const { return monthLabel_; }
  const std::shared_ptr<ui::Label>& winLabel() const { return winLabel_; }
  const std::shared_ptr<ui::Label>& dayLabel() const { return dayLabel_; }

 protected:
  void initialize() override;

 private:
  void addAvatar();
  void addPill();
  void addFigures();
  // One column of the strip: its value label over its title, centred `offset` from the middle.
  std::shared_ptr<ui::Label> addFigure(ui::View& strip, const QString& title, double offset);

  double scale_;
  std::shared_ptr<ui::ImageView> headimageView_;
  std::shared_ptr<ui::Label> concernLabel_;
  std::shared_ptr<ui::Label> monthLabel_;
  std::shared_ptr<ui::Label> winLabel_;
  std::shared_ptr<ui::Label> dayLabel_;
};
