#pragma once

#include <QColor>
#include <optional>

#include "platform/graphics/image.h"
#include "platform/ui/views/view.h"

namespace ui {

// What a navigation or tab bar draws behind its items: a tint or an image, translucent or not,
// and a shadow image that replaces the hairline (shown only together with a background image,
// as on the platform).
class BarBackground {
 public:
  std::optional<bool> translucent;
  QColor tint;
  std::optional<gfx::Image> shadow;

  const gfx::Image& image() const { return image_; }
  void setImage(const gfx::Image& image);
  // Set explicitly, or else translucent unless the image is fully opaque.
  bool isTranslucent() const;
  // The colour drawn without an image: the tint, else `standard`, let through a little when
  // translucent.
  QColor fill(const QColor& standard) const;

 private:
  gfx::Image image_;
  bool imageOpaque_ = false;
};

// The view that draws a BarBackground over its bounds, with the shadow line along one edge
// (outside the bounds): a hairline by default, or the shadow image (a null one draws nothing).
class BarBackgroundView : public View {
 public:
  enum class ShadowEdge { Top, Bottom };
  static constexpr double kHairline = 0.5;
  static const QColor kHairlineColor;

  explicit BarBackgroundView(ShadowEdge edge);

  void show(const BarBackground& background, const QColor& standard);

  void draw(QPainter& painter, const QRectF& rect) override;

 private:
  ShadowEdge edge_;
  QColor fill_;
  gfx::Image image_;
  std::optional<gfx::Image> shadow_;
};

// Whether every pixel of the image is fully opaque.
bool isOpaqueImage(const gfx::Image& image);

}  // namespace ui
