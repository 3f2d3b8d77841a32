/*
 * Builds a row of equally wide period buttons and keeps one of them selected, with a slider
 * marking it. A tap runs click, which moves the selection, tells the delegate the button's tag and
 * then shifts the slider sideways. The slider gets its size in layoutSubviews, since the buttons
 * have no frames while the bar is being built. The tag equals the button's index in the title
 * list, so the order of the titles decides which period is reported.
 */
#include "app/detail/chart/QVChartSegmentView.h"

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/detail/chart/QVChartGloablVariable.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kSliderHeight = 2;
constexpr double kSliderShare = 0.8;

}  // namespace

QVChartSegmentView::QVChartSegmentView(const QRectF& frame) : ui::View(frame) {}

void QVChartSegmentView::initialize() {
  ui::View::initialize();
  setBackgroundColor(QColor(245, 248, 252));
  // Created before the loop but added after it, so that it lies above the buttons and dividers.
  // Until then only this local pointer keeps it alive, as slider_ is weak.
  auto slider = ui::View::create<ui::View>();
  slider->setBackgroundColor(QVTool::redColor());
  slider_ = slider;
  const QStringList titles = QVChartGloablVariable::segmentItems();
  for (qsizetype i = 0; i < titles.size(); ++i) {
    auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
    button->setTitle(titles.at(i), ui::ControlState::Normal);
    button->setTitleColor(Qt::black, ui::ControlState::Normal);
    button->setTitleColor(QVTool::redColor(), ui::ControlState::Selected);
    button->titleLabel()->setFont(gfx::Font::system(12));
    button->setTag(int(i));
    QVBind::control(*button, ui::ControlEvent::TouchUpInside, this, &QVChartSegmentView::click);
    addSubview(button);
    buttons_.push_back(button);
    if (i == 0) click(*button);
  }
  topD_ = makeDivider();
  bottomD_ = makeDivider();
  addSubview(slider);
}

std::shared_ptr<ui::View> QVChartSegmentView::makeDivider() {
  auto divider = ui::View::create<ui::View>();
  divider->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#bbbbbb")));
  addSubview(divider);
  return divider;
}

void QVChartSegmentView::click(ui::Control& button) {
  // Deselecting comes first: when the tapped button is already the selected one, the reverse order
  // would leave it unselected.
  if (const auto previous = selectedButton()) previous->setSelected(false);
  button.setSelected(true);
  // The cast is unchecked, so callers of this public method may pass only a ui::Button owned by a
  // shared_ptr.
  selectedButton_ = std::static_pointer_cast<ui::Button>(button.shared_from_this());
  if (const auto listener = delegate()) listener->chartSegmentViewDidClick(unsigned(button.tag()));
  if (const auto marker = slider()) {
    QRectF frame = marker->frame();
    // Only the horizontal centre moves; width and height stay. For a button spanning 150 to 225
    // the centre is 187.5, so a 60 wide slider runs from 157.5 to 217.5.
    frame.moveCenter(QPointF(button.frame().center().x(), frame.center().y()));
    marker->setFrame(frame);
  }
}

void QVChartSegmentView::layoutSubviews() {
  ui::View::layoutSubviews();
  // Without buttons the division below would be by zero.
  if (buttons_.empty()) return;
  const double width = bounds().width() / double(buttons_.size());
  const double height = bounds().height();
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setFrame(QRectF(double(i) * width, 0, width, height));
  if (const auto top = topD()) top->setFrame(QRectF(0, 0, bounds().width(), 0.5));
  if (const auto bottom = bottomD())
    bottom->setFrame(QRectF(0, height - 0.5, bounds().width(), 0.5));
  const auto marker = slider();
  // With 75 wide buttons the slider becomes 60 wide and starts at 7.5, which centres it under the
  // first one.
  if (marker && selectedButton() == buttons_.front())
    marker->setFrame(QRectF((width - kSliderShare * width) * 0.5, height - kSliderHeight,
                            kSliderShare * width, kSliderHeight));
}
