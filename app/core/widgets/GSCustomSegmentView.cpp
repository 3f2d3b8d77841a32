/*
 * Builds a row of tappable titles and keeps the selection in step with a paging area. Taps and
 * resting offsets both restyle titles through select and then store the new title in lastLabel_,
 * while scrolling offsets only move the indicator strip. lastLabel_ is the sole record of the
 * selection, and the index is derived from its tag.
 */
#include "app/core/widgets/GSCustomSegmentView.h"

#include <algorithm>
#include <cmath>

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/views/constraint.h"

namespace {

constexpr double kSelectedFontSize = 16;
constexpr double kFontSize = 14;

double screenWidth() {
  return rt::Device::current().screenSize().width();
}

void styleSelected(ui::Label& label, bool selected) {
  label.setTextColor(QVTool::colorWithHexString(selected ? "#333333" : "#999999"));
  label.setFont(gfx::Font::system(selected ? kSelectedFontSize : kFontSize));
}

}  // namespace

std::shared_ptr<GSCustomSegmentView> GSCustomSegmentView::initWithItem(const QStringList& titles) {
  return ui::View::create<GSCustomSegmentView>(titles);
}

GSCustomSegmentView::GSCustomSegmentView(QStringList titles)
    : itemsArr_(std::move(titles)), itemCount_(itemsArr_.size()) {}

GSCustomSegmentView::~GSCustomSegmentView() = default;

void GSCustomSegmentView::initialize() {
  layoutSubview();
}

// Three titles on a 375-point screen give 125 points each; the guard avoids dividing by zero
// without titles.
double GSCustomSegmentView::segmentWidth() const {
  return itemCount_ > 0 ? screenWidth() / static_cast<double>(itemCount_) : 0;
}

void GSCustomSegmentView::layoutSubview() {
  const double sw = screenWidth();
  const double w = segmentWidth();
  // A 375-point screen gives 51.5625 points.
  const double labelHeight = sw / 320 * 44;
  for (long i = 0; i < itemCount_; ++i) {
    auto label = ui::View::create<ui::Label>();
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setUserInteractionEnabled(true);
    label->setTag(static_cast<int>(kTagBase + i));
    QVTool::formatFontSize(*label, itemsArr_[i], kFontSize);
    // Must follow formatFontSize, which sets the 14-point font; otherwise the first title would
    // lose its larger selected font.
    styleSelected(*label, i == 0);
    addSubview(label);
    label->makeConstraints([&](ui::ConstraintMaker& make) {
      make.width().equalTo(w);
      make.height().equalTo(labelHeight);
      make.centerY().equalTo(0.0);
      make.left().equalTo(w * static_cast<double>(i));
    });
    const auto tap = std::make_shared<ui::TapGestureRecognizer>();
    QVBind::gesture(*tap, this, &GSCustomSegmentView::selectTitle);
    label->addGestureRecognizer(tap);
    // The label is copied here before the next line moves it away.
    if (i == 0) lastLabel_ = label;
    labelArray_.push_back(std::move(label));
  }

  if (itemCount_ > 0 && !lineLabel_) {
    lineLabel_ = ui::View::create<ui::Label>(QRectF(0, 42, w, 2));
    lineLabel_->setBackgroundColor(Qt::transparent);
    addSubview(lineLabel_);
    // In a 125-point segment the bar starts at 31.25 and is 62.5 wide, which centres it in the
    // strip.
    auto bar = ui::View::create<ui::Label>(QRectF(w * 0.25, 0, w * 0.5, 2));
    bar->setBackgroundColor(QVTool::redColor());
    lineLabel_->addSubview(bar);
  }

  auto hairline = ui::View::create<ui::Label>(QRectF(0, 43.5, sw, 0.5));
  hairline->setBackgroundColor(QVTool::colorWithHexString("#cccccc"));
  addSubview(hairline);
}

long GSCustomSegmentView::selectedIndex() const {
  return lastLabel_ ? lastLabel_->tag() - kTagBase : -1;
}

// Styles the new title before unstyling the old one, so callers must first rule out the title
// already selected, which would end up unselected. They also update lastLabel_ themselves,
// afterwards.
void GSCustomSegmentView::select(const std::shared_ptr<ui::Label>& label) {
  styleSelected(*label, true);
  if (lastLabel_) styleSelected(*lastLabel_, false);
}

void GSCustomSegmentView::selectTitle(ui::GestureRecognizer& tap) {
  const auto found = std::find_if(labelArray_.begin(), labelArray_.end(),
                                  [&tap](const auto& label) { return label.get() == tap.view(); });
  if (found == labelArray_.end() || *found == lastLabel_) return;
  const std::shared_ptr<ui::Label> label = *found;
  const long index = label->tag() - kTagBase;
  // A found label implies at least one title, so the strip exists.
  lineLabel_->setFrame(QRectF(segmentWidth() * static_cast<double>(index), 42, segmentWidth(), 2));
  select(label);
  // Runs a local copy, so the block stays alive even if it replaces selectBlock_. During the call
  // selectedIndex() still gives the previous title.
  if (const SelectBlock block = selectBlock_) block(index);
  lastLabel_ = label;
}

void GSCustomSegmentView::changeTitleLabelWithContentOffset(QPointF offset) {
  if (!lineLabel_ || !std::isfinite(offset.x())) return;
  // The strip exists only with titles, so the count is not zero. With three titles, an offset of
  // 375 puts the strip at 125.
  lineLabel_->setFrame(QRectF(offset.x() / static_cast<double>(itemCount_), 42, segmentWidth(), 2));
}

void GSCustomSegmentView::changeTitleLabelColorWithContentOffset(QPointF offset) {
  const double sw = screenWidth();
  if (itemCount_ == 0 || !(sw > 0)) return;
  // On a 375-point screen, 700 gives page 1, and −100 truncates to zero and so gives page 0. The
  // range is tested before the cast, because converting an out-of-range double to an integer is
  // undefined.
  const double page = std::trunc(offset.x() / sw);
  if (!(page >= 0 && page < static_cast<double>(itemCount_))) return;  // NaN fails both
  const std::shared_ptr<ui::Label>& label = labelArray_[static_cast<std::size_t>(page)];
  if (label == lastLabel_) return;
  select(label);
  lastLabel_ = label;
}
