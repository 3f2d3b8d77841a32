/*
 * Extends the balloon marker with a border colour and five optional texts, which are filled when
 * the marker is refreshed with an entry and read back through virtual getters when it is drawn.
 */
#pragma once

#include "chartengine/markers/BalloonMarker.h"

namespace chartengine {

// A bordered balloon showing a candle: open, close, high, low and the candle's time text, one
// per line.
class XYMarkerView : public BalloonMarker {
 public:
  XYMarkerView(NSUIColor color, std::optional<NSUIFont> font, NSUIColor textColor,
               ui::EdgeInsets insets, NSUIColor borderColor);

  virtual NSUIColor borderColor() const { return borderColor_; }
  virtual void setBorderColor(NSUIColor color) { borderColor_ = std::move(color); }
  virtual std::optional<QString> open() const { return open_; }
  virtual std::optional<QString> close() const { return close_; }
  virtual std::optional<QString> high() const { return high_; }
  virtual std::optional<QString> low() const { return low_; }
  virtual std::optional<QString> time() const { return time_; }

  void refreshContentWithEntry(const std::shared_ptr<ChartDataEntry>& entry,
                               const std::shared_ptr<Highlight>& highlight) override;
  // Replaces the base drawing entirely, so the balloon is painted even when no label is set.
  void drawWithContext(QPainter* context, QPointF point) override;

 private:
  NSUIColor borderColor_;
  // Labelled texts ready to draw, not numbers; each is empty until a candle entry has been
  // refreshed.
  std::optional<QString> open_;
  std::optional<QString> close_;
  std::optional<QString> high_;
  std::optional<QString> low_;
  std::optional<QString> time_;
};

}  // namespace chartengine
