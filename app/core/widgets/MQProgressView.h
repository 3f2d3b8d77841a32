#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <memory>

#include "platform/graphics/font.h"
#include "platform/ui/views/view.h"

namespace ui {
class Label;
}

// A pill-shaped bar with a centred text whose colour changes exactly where the filled part
// ends: over the filled part the text has the empty part's colour (`noColor`), over the empty
// part the filled part's (`prsColor`, also the border's). Four parts, back to front: `twoView`
// (the empty part, the whole bar), `twoLabel` (the text over it), `oneView` (the filled part,
// from the left edge, clipping) and `oneLabel` (the text again, as large as the whole bar, so
// that only its part over the filled part shows).
//
// - setProgress(p) makes the filled part p × the bar's width wide; p outside 0…1 or not a
//   number fills the whole bar. No animation.
// - A change of the frame lays the parts out for the new size with the filled part full width
//   until the next setProgress; the corners are half the height.
// - The border is 1 point wide at creation; its width is a length (0.5 draws a hairline).
class MQProgressView : public ui::View {
 public:
  explicit MQProgressView(const QRectF& frame = {});
  ~MQProgressView() override;

  double progress() const { return progress_; }
  void setProgress(double progress);
  QString text() const { return text_; }
  void setText(const QString& text);
  gfx::Font textFont() const { return textFont_; }
  void setTextFont(const gfx::Font& font);
  QColor noColor() const { return noColor_; }
  void setNoColor(const QColor& color);
  QColor prsColor() const { return prsColor_; }
  void setPrsColor(const QColor& color);
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width);
  // Stored only.
  long cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(long radius) { cornerRadius_ = radius; }

  std::shared_ptr<ui::View> oneView() const { return oneView_; }
  std::shared_ptr<ui::Label> oneLabel() const { return oneLabel_; }
  std::shared_ptr<ui::View> twoView() const { return twoView_; }
  std::shared_ptr<ui::Label> twoLabel() const { return twoLabel_; }

 protected:
  void initialize() override;
  void frameDidChange() override;
  void boundsDidChange() override;

 private:
  void layoutParts();

  double progress_ = 0;
  QString text_;
  gfx::Font textFont_;
  QColor noColor_;
  QColor prsColor_;
  double borderWidth_ = 1;
  long cornerRadius_ = 0;
  QRectF laidOutFrame_;
  std::shared_ptr<ui::View> oneView_;
  std::shared_ptr<ui::Label> oneLabel_;
  std::shared_ptr<ui::View> twoView_;
  std::shared_ptr<ui::Label> twoLabel_;
};
