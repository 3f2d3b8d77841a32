#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {

// A view that shows a blur of what lies behind it, tinted by its style; its own content goes
// into contentView(), which covers it. The blur is of what was drawn before it in the same
// picture (sibling views below it, its superviews' content).
class VisualEffectView : public View {
 public:
  enum class Style { ExtraLight, Light, Dark };
  static constexpr double kBlurRadius = 20;

  explicit VisualEffectView(Style style = Style::Light, const QRectF& frame = {});

  Style style() const { return style_; }
  void setStyle(Style style);
  const std::shared_ptr<View>& contentView() const { return contentView_; }
  // The tint laid over the blur.
  QColor tintOverlay() const;

  void draw(QPainter& painter, const QRectF& rect) override;
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  Style style_;
  std::shared_ptr<View> contentView_;
};

}  // namespace ui
