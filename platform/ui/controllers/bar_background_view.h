#pragma once

#include <QColor>
#include <optional>

#include "platform/graphics/image.h"
#include "platform/ui/view.h"

namespace ui {

// The background of a navigation bar or tab bar: a fill colour or an image stretched over the
// bounds, and a shadow line along one edge (outside the bounds): a hairline by default, or a
// custom image (a null one draws nothing).
class BarBackgroundView : public View {
 public:
  enum class ShadowEdge { Top, Bottom };
  static constexpr double kHairline = 0.5;
  static const QColor kHairlineColor;

  explicit BarBackgroundView(ShadowEdge edge);

  void setFill(const QColor& color, const gfx::Image& image);
  void setShadow(std::optional<gfx::Image> image);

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
