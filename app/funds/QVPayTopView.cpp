/*
 * Builds the step header's views once in initialize, then moves them through two cooperating
 * calls. setPayProcessState changes the marker states and asks for layout; layoutSubviews derives
 * every position from the current bounds. The link between them is current_, a weak reference to
 * the marker last made current, which layout reads to place the pointer.
 */
#include "app/funds/QVPayTopView.h"

#include <QPainterPath>

#include "app/core/QVTool.h"
#include "app/funds/QVPayRoundView.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/shape_layer.h"

namespace {

constexpr double kSideInset = 47;
constexpr double kLineY = 40;
constexpr double kMarkerTop = 26;
constexpr double kMarkerSize = 28;
constexpr double kTitleBelowCentre = 38;
constexpr double kPointerSize = 20;

}  // namespace

void QVPayTopView::initialize() {
  ui::View::initialize();
  setBackgroundColor(QVTool::redColor());
  // The line goes in before the markers so that they are drawn over it.
  line_ = ui::View::create<ui::View>();
  line_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#d4d4d4")));
  addSubview(line_);
  for (const QString& title : {QStringLiteral("充值金额"), QStringLiteral("支付方式"),
                               QStringLiteral("进行充值"), QStringLiteral("汇款详情")}) {
    auto round = ui::View::create<QVPayRoundView>(QRectF(0, 0, kMarkerSize, kMarkerSize));
    addSubview(round);
    rounds_.push_back(round);
    auto label = ui::View::create<ui::Label>();
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(Qt::white);
    label->setFont(gfx::Font::system(14));
    label->setText(title);
    label->sizeToFit();
    addSubview(label);
    titles_.push_back(label);
  }
  mark_ = ui::View::create<ui::View>(QRectF(0, 0, kPointerSize, kPointerSize));
  mark_->setBackgroundColor(Qt::white);
  // The mask keeps just the triangle between (0, 20), (10, 10) and (20, 20), so the white shows in
  // the lower half of the 20 × 20 square with its base on the bottom edge.
  QPainterPath triangle;
  triangle.moveTo(0, 20);
  triangle.lineTo(10, 10);
  triangle.lineTo(20, 20);
  triangle.closeSubpath();
  auto mask = ui::ShapeLayer::create();
  mask->setFrame(mark_->bounds());
  mask->setPath(triangle);
  mark_->layer().setMask(mask);
  addSubview(mark_);
}

// The 94 is both side insets, and the division by 3 spreads four markers over three gaps. At width
// 375 a gap is (375 − 94 − 12) / 3 ≈ 89.67, which gives left edges of 47, 136.67, 226.33 and 316.
double QVPayTopView::markerLeft(std::size_t index) const {
  return kSideInset + static_cast<double>(index) * (bounds().width() - 94 - 12) / 3;
}

void QVPayTopView::setPayProcessState(long long state) {
  // Needed besides the state − 1 step below because the flow can skip a step: going from 1 to 3,
  // this line finishes marker 1 and the later one finishes marker 2.
  if (const auto current = current_.lock()) current->setRoundViewState(QVPayRoundView::kDone);
  state_ = state;
  // An index without a marker is still stored in state_, but current_ stays as it was and no
  // layout is requested.
  if (state < 0 || state >= static_cast<long long>(rounds_.size())) return;
  const auto& round = rounds_[static_cast<std::size_t>(state)];
  round->setRoundViewState(QVPayRoundView::kCurrent);
  current_ = round;
  if (state > 0)
    rounds_[static_cast<std::size_t>(state - 1)]->setRoundViewState(QVPayRoundView::kDone);
  // The pointer's frame is computed in layoutSubviews alone, so without this request it would stay
  // under the previous marker.
  setNeedsLayout();
}

void QVPayTopView::layoutSubviews() {
  const double width = bounds().width();
  line_->setFrame(QRectF(kSideInset, kLineY, width - 2 * kSideInset, 1));
  for (std::size_t i = 0; i < rounds_.size(); ++i) {
    rounds_[i]->setFrame(QRectF(markerLeft(i), kMarkerTop, kMarkerSize, kMarkerSize));
    // Read after the marker's frame is set, since the title hangs from the marker's centre: 26 +
    // 14 + 38 puts the title's centre at y = 78. The label's size comes from sizeToFit in
    // initialize.
    const QPointF centre = rounds_[i]->center();
    titles_[i]->setCenter(QPointF(centre.x(), centre.y() + kTitleBelowCentre));
  }
  if (const auto current = current_.lock()) {
    mark_->setFrame(QRectF(current->center().x() - kPointerSize / 2,
                           bounds().height() - kPointerSize, kPointerSize, kPointerSize));
  }
}
