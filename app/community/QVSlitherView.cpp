/*
 * Keeps two things in step with a pager: the position of the red line (lineLeft_) and the selected
 * title (lastLabel_). Taps change both at once in selectTitle(), while scrolling changes them
 * through two separate calls, one for the line and one for the title. The line is never moved
 * directly: lineLeft_ is stored, a layout is requested, and layoutSubviews() places it.
 */
#include "app/community/QVSlitherView.h"

#include <cmath>

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace {

QColor plainColor() {
  return QVTool::colorWithHexString(QStringLiteral("#8c8a8a"));
}

QColor selectedColor() {
  return QVTool::colorWithHexString(QStringLiteral("#d6262e"));
}

double screenWidth() {
  return rt::Device::current().screenSize().width();
}

}  // namespace

QVSlitherView::QVSlitherView() = default;

void QVSlitherView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  setUserInteractionEnabled(true);
  const QStringList titles{QStringLiteral("热门交易"), QStringLiteral("收益高手"),
                           QStringLiteral("常胜高手"), QStringLiteral("比赛排行")};
  for (int i = 0; i < titles.size(); ++i) {
    auto label = ui::View::create<ui::Label>();
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(plainColor());
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setUserInteractionEnabled(true);
    // The tag carries the title's index, which selectTitle() gets back by subtracting kFirstTag:
    // 1002 is index 2.
    label->setTag(kFirstTag + i);
    QVTool::formatFontSize(*label, titles[i], 16);
    const auto tap = std::make_shared<ui::TapGestureRecognizer>();
    QVBind::gesture(*tap, this, &QVSlitherView::selectTitle);
    label->addGestureRecognizer(tap);
    addSubview(label);
    labelArr_.push_back(label);
  }
  // select() dereferences lastLabel_, so a title has to be selected from the start.
  lastLabel_ = labelArr_.front();
  lastLabel_->setTextColor(QColor::fromRgbF(1, 0, 0));
  lastLabel_->setFont(gfx::Font::system(18));

  hairline_ = ui::View::create<ui::View>();
  hairline_->setBackgroundColor(QColor::fromRgbF(0.5, 0.5, 0.5));
  addSubview(hairline_);
  lineLabel_ = ui::View::create<ui::View>();
  lineLabel_->setBackgroundColor(selectedColor());
  addSubview(lineLabel_);
}

void QVSlitherView::layoutSubviews() {
  const double width = screenWidth();
  const double height = bounds().height();
  // 40 points on a 320-point-wide screen and in proportion on others, for example 46.875 at 375.
  const double titleHeight = width / 320 * 40;
  for (std::size_t i = 0; i < labelArr_.size(); ++i) {
    labelArr_[i]->setFrame(QRectF(static_cast<double>(i) * width / 4, (height - titleHeight) / 2,
                                  width / 4, titleHeight));
  }
  // The hairline is 0.5 high and ends 0.5 above the bottom; the red line is 1 high and ends 1
  // above it.
  hairline_->setFrame(QRectF(0, height - 0.5 - 0.5, width, 0.5));
  lineLabel_->setFrame(QRectF(lineLeft_, height - 1 - 1, width / 4, 1));
}

void QVSlitherView::selectTitle(ui::GestureRecognizer& recognizer) {
  ui::View* tapped = recognizer.view();
  // A tap on the selected title is ignored, so selectBlock_ does not run again for it.
  if (!tapped || tapped == lastLabel_.get()) return;
  // The recognizer gives a raw pointer, but select() stores a shared one, so the matching entry is
  // looked up.
  for (const auto& label : labelArr_) {
    if (label.get() != tapped) continue;
    const int index = label->tag() - kFirstTag;
    lineLeft_ = screenWidth() / 4 * index;
    setNeedsLayout();
    select(label, true);
    if (selectBlock_) selectBlock_(index);
    return;
  }
}

void QVSlitherView::changeTitleLabelWithContentOffset(QPointF offset) {
  // A NaN or infinite offset would otherwise end up in the line's frame.
  if (!std::isfinite(offset.x())) return;
  // Four titles share the width of one page. On a 320-point screen an offset of 480 puts the line
  // at 120, midway between the second title (80) and the third (160).
  lineLeft_ = offset.x() * 0.25;
  setNeedsLayout();
}

void QVSlitherView::changeTitleLabelColorWithContentOffset(QPointF offset) {
  const double page = offset.x() / screenWidth();
  // Checked before the cast, since converting a negative, infinite or too large double to an index
  // is undefined.
  if (!std::isfinite(page) || page < 0 || page >= static_cast<double>(labelArr_.size())) return;
  // The fraction is dropped: 480 / 320 = 1.5 selects title 1, and title 2 follows only at 640.
  const auto& label = labelArr_[static_cast<std::size_t>(page)];
  if (label != lastLabel_) select(label, false);
}

// The label must not be the current selection: the former one is styled last, so the same label
// would end up grey and small. Both callers check this first.
void QVSlitherView::select(const std::shared_ptr<ui::Label>& label, bool bold) {
  label->setTextColor(selectedColor());
  label->setFont(bold ? gfx::Font::bold(18) : gfx::Font::system(18));
  lastLabel_->setTextColor(plainColor());
  lastLabel_->setFont(gfx::Font::system(16));
  lastLabel_ = label;
}
