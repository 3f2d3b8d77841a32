/*
 * Builds and lays out the box with its indicator or mark and its text. initialize() creates the
 * subviews once, setContent() only changes their contents, colours and hidden flags and asks for
 * layout, and layoutSubviews() computes all frames from those flags. The hidden flags are thus the
 * link between the two: the indicator's decides which figure is measured, the label's whether text
 * takes up room.
 */
#include "platform/ui/hud/hud_view.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/graphics/font.h"
#include "platform/graphics/image_context.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/keyboard.h"
#include "platform/ui/views/window.h"

namespace ui {

namespace {

// The coordinates in mark() are written for a square of this side and do not scale with it, so a
// change here needs new coordinates there.
constexpr double kMarkSide = 28;
constexpr double kCornerRadius = 14;
const QColor kBlackMask(0, 0, 0, 128);

// The marks of success, error and info, drawn as templates the foreground colour fills.
gfx::Image mark(ProgressHUD::Kind kind) {
  gfx::ImageContext context(QSizeF(kMarkSide, kMarkSide), false);
  QPainter& painter = context.painter();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(Qt::black, 2.5);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  switch (kind) {
    case ProgressHUD::Kind::Success: {
      QPainterPath check;
      check.moveTo(4, 15);
      check.lineTo(11, 22);
      check.lineTo(24, 7);
      painter.drawPath(check);
      break;
    }
    case ProgressHUD::Kind::Error:
      painter.drawLine(QPointF(6, 6), QPointF(22, 22));
      painter.drawLine(QPointF(22, 6), QPointF(6, 22));
      break;
    case ProgressHUD::Kind::Info:
      painter.drawEllipse(QRectF(2, 2, 24, 24));
      painter.drawLine(QPointF(14, 12.5), QPointF(14, 20));
      // The dot of the "i" is filled without an outline, as the 2.5 wide pen would make it thicker
      // than its radius of 1.6 says.
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::black);
      painter.drawEllipse(QPointF(14, 8.5), 1.6, 1.6);
      break;
    // Leaves the image empty; setContent shows the indicator for this kind and does not ask for a
    // mark.
    case ProgressHUD::Kind::Progress:
      break;
  }
  return context.end().withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate);
}

}  // namespace

HUDView::HUDView(const QRectF& frame) : View(frame) {}

void HUDView::initialize() {
  box_ = View::create<View>();
  box_->layer().setCornerRadius(kCornerRadius);
  addSubview(box_);
  indicator_ = View::create<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
  box_->addSubview(indicator_);
  mark_ = View::create<ImageView>();
  box_->addSubview(mark_);
  label_ = View::create<Label>();
  label_->setFont(gfx::Font::system(15));
  label_->setNumberOfLines(0);
  label_->setTextAlignment(gfx::TextAlignment::Center);
  box_->addSubview(label_);
}

void HUDView::setContent(ProgressHUD::Kind kind, const QString& status, ProgressHUD::Style style,
                         ProgressHUD::MaskType mask) {
  const bool dark = style == ProgressHUD::Style::Dark;
  const QColor foreground = dark ? QColor(Qt::white) : QColor(Qt::black);
  box_->setBackgroundColor(dark ? QColor(0, 0, 0, 217) : QColor(255, 255, 255, 240));
  // Covers the whole view, not the box. Clear and None look the same here; they differ only in
  // whether the window takes touches, which ProgressHUD's code sets.
  setBackgroundColor(mask == ProgressHUD::MaskType::Black ? kBlackMask : QColor(Qt::transparent));
  const bool progress = kind == ProgressHUD::Kind::Progress;
  indicator_->setColor(foreground);
  indicator_->setHidden(!progress);
  if (progress) {
    indicator_->startAnimating();
  } else {
    indicator_->stopAnimating();
  }
  mark_->setHidden(progress);
  if (!progress) mark_->setImage(mark(kind));
  mark_->setTintColor(foreground);
  label_->setTextColor(foreground);
  label_->setText(status);
  // layoutSubviews reads this flag and leaves out both the text and the spacing above it.
  label_->setHidden(status.isEmpty());
  setNeedsLayout();
}

void HUDView::layoutSubviews() {
  QRectF area = bounds();
  const Keyboard& keyboard = Keyboard::shared();
  if (keyboard.isVisible() && window()) {
    const QRectF keys = convertRectFrom(keyboard.frame(), nullptr);
    // Clamped to the view: a keyboard lying below the bottom edge changes nothing, and one
    // reaching above the top edge leaves an area of no height instead of a negative one.
    area.setBottom(std::max(area.top(), std::min(area.bottom(), keys.top())));
  }
  const std::shared_ptr<View> figure =
      indicator_->isHidden() ? std::static_pointer_cast<View>(mark_) : indicator_;
  const QSizeF figureSize =
      indicator_->isHidden() ? QSizeF(kMarkSide, kMarkSide) : indicator_->sizeThatFits(QSizeF());
  QSizeF text(0, 0);
  if (!label_->isHidden()) text = label_->sizeThatFits(QSizeF(kMaximumTextWidth, 0));
  const double contentWidth = std::max(figureSize.width(), text.width());
  const double contentHeight =
      figureSize.height() + (text.isEmpty() ? 0 : kSpacing + text.height());
  // The box grows with its content but never below the minimum side. A 28 point mark with a text
  // of 150 by 20 has a content height of 28 + 10 + 20 = 58; with padding that is 90, raised to
  // 100, while the width becomes 150 + 32 = 182.
  const double width = std::max(kMinimumBoxSide, contentWidth + 2 * kPadding);
  const double height = std::max(kMinimumBoxSide, contentHeight + 2 * kPadding);
  box_->setFrame(
      QRectF(area.center().x() - width / 2, area.center().y() - height / 2, width, height));
  // Centres figure and text as one block, in the box's own coordinates. In a box 100 high with
  // content of 58 the figure starts at 21 and the text at 21 + 28 + 10 = 59.
  const double top = (height - contentHeight) / 2;
  figure->setFrame(
      QRectF((width - figureSize.width()) / 2, top, figureSize.width(), figureSize.height()));
  if (!label_->isHidden()) {
    label_->setFrame(QRectF((width - text.width()) / 2, top + figureSize.height() + kSpacing,
                            text.width(), text.height()));
  }
}

}  // namespace ui
