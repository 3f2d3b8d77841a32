#pragma once

#include <QString>
#include <memory>

#include "platform/ui/hud/progress_hud.h"
#include "platform/ui/views/view.h"

namespace ui {

class ActivityIndicatorView;
class ImageView;
class Label;

// What the HUD's window shows: the mask over the whole screen and the box with the indicator or
// mark and the text, centred in the part of the screen above the keyboard.
class HUDView : public View {
 public:
  static constexpr double kMinimumBoxSide = 100;
  static constexpr double kPadding = 16;
  static constexpr double kSpacing = 10;
  static constexpr double kMaximumTextWidth = 200;

  explicit HUDView(const QRectF& frame = {});

  void setContent(ProgressHUD::Kind kind, const QString& status, ProgressHUD::Style style,
                  ProgressHUD::MaskType mask);
  std::shared_ptr<View> box() const { return box_; }

  // Overridden from View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<View> box_;
  std::shared_ptr<ActivityIndicatorView> indicator_;
  std::shared_ptr<ImageView> mark_;
  std::shared_ptr<Label> label_;
};

}  // namespace ui
