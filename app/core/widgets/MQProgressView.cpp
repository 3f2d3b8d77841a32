/*
 * Draws a progress bar from two stacked copies of one text in swapped colours, the front copy
 * clipped to the filled part. The setters pass each value to both copies or layers at once, and
 * setProgress alters only the front view's width. Because the setters use the parts directly,
 * initialize() has to run before the text, font, colours or progress are set.
 */
#include "app/core/widgets/MQProgressView.h"

#include <cmath>

#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

std::shared_ptr<ui::Label> textPart() {
  auto label = ui::View::create<ui::Label>();
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setBackgroundColor(Qt::transparent);
  label->setClipsToBounds(true);
  return label;
}

}  // namespace

MQProgressView::MQProgressView(const QRectF& frame) : View(frame) {}

MQProgressView::~MQProgressView() = default;

void MQProgressView::initialize() {
  twoView_ = ui::View::create<ui::View>();
  twoView_->setClipsToBounds(true);
  addSubview(twoView_);
  twoLabel_ = textPart();
  addSubview(twoLabel_);
  oneView_ = ui::View::create<ui::View>();
  // This clipping cuts oneLabel_ off at the end of the filled part; without it the front text
  // would also cover the empty part.
  oneView_->setClipsToBounds(true);
  addSubview(oneView_);
  oneLabel_ = textPart();
  oneLabel_->layer().setCornerRadius(5);
  oneView_->addSubview(oneLabel_);
  // Takes over the label's initial font, so textFont() matches what is shown before any
  // setTextFont.
  textFont_ = oneLabel_->font();
  setBorderWidth(1);
  layoutParts();
}

void MQProgressView::frameDidChange() {
  // Comparing with the last laid-out frame stops a repeated notification from widening the filled
  // part back to full.
  if (frame() != laidOutFrame_) layoutParts();
}

void MQProgressView::boundsDidChange() {
  if (frame() != laidOutFrame_) layoutParts();
}

void MQProgressView::layoutParts() {
  if (!oneView_) return;  // before initialize()
  laidOutFrame_ = frame();
  const QRectF whole(QPointF(), bounds().size());
  layer().setCornerRadius(whole.height() / 2);
  oneView_->setFrame(whole);
  oneView_->layer().setCornerRadius(whole.height() / 2);
  oneLabel_->setFrame(whole);
  twoView_->setFrame(whole);
  twoLabel_->setFrame(whole);
}

void MQProgressView::setProgress(double progress) {
  progress_ = progress;
  // On a 200-point bar 0.4 fills 80 points and 1.5 fills all 200, while progress() still returns
  // the value as given.
  const double fraction = progress >= 0 && progress <= 1 ? progress : 1;  // NaN fails both
  const QSizeF size = bounds().size();
  oneView_->setFrame(QRectF(0, 0, fraction * size.width(), size.height()));
}

void MQProgressView::setText(const QString& text) {
  text_ = text;
  // Both copies need the same text, font and frame, or the letters would not line up where the
  // colours change.
  oneLabel_->setText(text);
  twoLabel_->setText(text);
}

void MQProgressView::setTextFont(const gfx::Font& font) {
  textFont_ = font;
  oneLabel_->setFont(font);
  twoLabel_->setFont(font);
}

void MQProgressView::setNoColor(const QColor& color) {
  noColor_ = color;
  oneLabel_->setTextColor(color);
  twoView_->setBackgroundColor(color);
}

void MQProgressView::setPrsColor(const QColor& color) {
  prsColor_ = color;
  layer().setBorderColor(color);
  twoLabel_->setTextColor(color);
  oneView_->setBackgroundColor(color);
}

void MQProgressView::setBorderWidth(double width) {
  borderWidth_ = width;
  layer().setBorderWidth(width);
}
