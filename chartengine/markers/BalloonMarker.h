#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/NSUIColor.h"
#include "chartengine/data/NSUIFont.h"
#include "chartengine/markers/MarkerImage.h"
#include "platform/ui/layers/geometry.h"

namespace chartengine {

// A speech balloon above the highlighted point showing the entry's y value: a filled rectangle
// with an arrow under its middle whose tip is on the point.
class BalloonMarker : public MarkerImage {
 public:
  BalloonMarker(NSUIColor color, std::optional<NSUIFont> font, NSUIColor textColor,
                ui::EdgeInsets insets);

  virtual NSUIColor color() const { return color_; }
  virtual void setColor(NSUIColor color) { color_ = std::move(color); }
  virtual QSizeF arrowSize() const { return arrowSize_; }
  virtual void setArrowSize(QSizeF size) { arrowSize_ = size; }
  virtual std::optional<NSUIFont> font() const { return font_; }
  virtual void setFont(std::optional<NSUIFont> font) { font_ = std::move(font); }
  virtual NSUIColor textColor() const { return textColor_; }
  virtual void setTextColor(NSUIColor color) { textColor_ = std::move(color); }
  // Room between the balloon's edges and the label; the arrow takes the lowest arrowSize height.
  virtual ui::EdgeInsets insets() const { return insets_; }
  virtual void setInsets(ui::EdgeInsets insets) { insets_ = insets; }
  virtual QSizeF minimumSize() const { return minimumSize_; }
  virtual void setMinimumSize(QSizeF size) { minimumSize_ = size; }
  virtual std::optional<QString> labelns() const { return labelns_; }

  // Sets the label and sizes the balloon for it.
  virtual void setLabel(std::optional<QString> label);

  // The keep-inside rule for the balloon's box, whose top-left corner is the point moved up by
  // the balloon's height.
  QPointF offsetForDrawingAtPos(QPointF point) override;
  void refreshContentWithEntry(const std::shared_ptr<ChartDataEntry>& entry,
                               const std::shared_ptr<Highlight>& highlight) override;
  void drawWithContext(QPainter* context, QPointF point) override;

 protected:
  QSizeF labelSize() const { return labelSize_; }
  const ChartTextAttributes& drawAttributes() const { return drawAttributes_; }
  // Fills the balloon outline in `color` (stroking it too when `border` is set).
  void drawBalloon(QPainter& context, double left, double top, const NSUIColor& border);

 private:
  NSUIColor color_;
  QSizeF arrowSize_{15, 11};
  std::optional<NSUIFont> font_;
  NSUIColor textColor_;
  ui::EdgeInsets insets_;
  QSizeF minimumSize_{0, 0};
  std::optional<QString> labelns_;
  QSizeF labelSize_{0, 0};
  ChartTextAttributes drawAttributes_;
};

}  // namespace chartengine
