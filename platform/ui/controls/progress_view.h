#pragma once

#include <QColor>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {

enum class ProgressViewStyle { Default, Bar };

// A thin bar filled from the left to a fraction of its width. The progress is kept between 0
// and 1 (a value that is not a number counts as 0).
class ProgressView : public View {
 public:
  static constexpr double kDefaultHeight = 2;
  static constexpr double kBarHeight = 2.5;
  static constexpr double kAnimationDuration = 0.25;

  explicit ProgressView(ProgressViewStyle style = ProgressViewStyle::Default,
                        const QRectF& frame = {});
  ~ProgressView() override;

  ProgressViewStyle progressViewStyle() const { return style_; }
  void setProgressViewStyle(ProgressViewStyle style);
  double progress() const { return progress_; }
  void setProgress(double progress, bool animated = false);

  // The filled part's colour; invalid = the tint colour.
  QColor progressTintColor() const { return progressTint_; }
  void setProgressTintColor(const QColor& color);
  // The unfilled part's colour; invalid = the style's (light grey, or clear for the bar style).
  QColor trackTintColor() const { return trackTint_; }
  void setTrackTintColor(const QColor& color);

  // The filled part, in bounds space.
  QRectF progressRect() const;

  QSizeF sizeThatFits(const QSizeF& size) const override;
  QSizeF intrinsicContentSize() const override;
  void layoutSubviews() override;
  void tintColorDidChange() override;

 protected:
  void initialize() override;

 private:
  void applyColors();

  ProgressViewStyle style_;
  std::shared_ptr<View> fill_;
  QColor progressTint_;
  QColor trackTint_;
  double progress_ = 0;
};

}  // namespace ui
