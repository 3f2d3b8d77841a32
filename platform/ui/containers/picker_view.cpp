/*
 * Shows one scrolling wheel of labels per component and turns scroll positions into selected rows.
 * Reloading matches the number of wheels to the data source and rebuilds their rows; layout then
 * sets the insets on which the conversion between rows and offsets depends. However a wheel is
 * turned, its end of motion passes through settle(), which first aligns it to a whole row and then
 * calls wheelCameToRest(). That method compares the row with the stored selection, so a selection
 * made by code, stored before the scroll, is not reported to the delegate.
 */
#include "platform/ui/containers/picker_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/views/touch.h"

namespace ui {

double PickerViewDelegate::widthForComponent(PickerView& picker, int) {
  // At least 1, so a picker without components does not divide by zero.
  const int count = std::max(1, picker.numberOfComponents());
  return picker.bounds().width() / count;
}

// One component's rows in a scroll view whose insets let every row reach the middle.
class PickerView::Wheel : public ScrollView {
 public:
  explicit Wheel(int component) : component_(component) {}

  int component() const { return component_; }
  double rowHeight = 32;
  int rows = 0;
  int selected = -1;
  std::vector<std::shared_ptr<Label>> labels;

  // The top inset shifts row 0 to a negative offset: with rows of 32 in a height of 216 the inset
  // is 92, so row 0 rests at −92 and row 3 at 4.
  double offsetForRow(int row) const { return row * rowHeight - contentInset().top; }
  int rowAtOffset(double offset) const {
    if (rows == 0 || rowHeight <= 0) return -1;
    // The inverse of offsetForRow, rounded to the nearest row: offset 10 with inset 92 gives 102 /
    // 32 ≈ 3.19, row 3. The clamp below covers offsets bounced past either end.
    const double index = std::round((offset + contentInset().top) / rowHeight);
    return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(rows - 1)));
  }

  void touchesEnded(const TouchSet& touches, const Event&) override {
    // A tap on a row turns the wheel to it.
    if (touches.empty() || rows == 0) return;
    const double y = touches.front()->locationInView(this).y();
    // Rows start at content position 0, so no inset enters here: y = 70 with rows of 32 is row 2.
    // Taps above or below the rows take the first or last one.
    const int row = std::clamp(static_cast<int>(std::floor(y / rowHeight)), 0, rows - 1);
    // Animated, so the end of the animation reaches settle() and the tapped row is reported like a
    // dragged one.
    setContentOffset(QPointF(0, offsetForRow(row)), true);
  }

 private:
  int component_;
};

// Snaps flicks to whole rows and tells the picker when a wheel rests.
class PickerView::WheelDelegate : public ScrollViewDelegate {
 public:
  explicit WheelDelegate(PickerView& picker) : picker_(&picker) {}

  void scrollViewWillEndDragging(ScrollView& scrollView, QPointF, QPointF& target) override {
    auto& wheel = static_cast<Wheel&>(scrollView);
    const int row = wheel.rowAtOffset(target.y());
    // Moving the target lets the deceleration itself end on a whole row; an empty wheel gives −1
    // and keeps its target.
    if (row >= 0) target.setY(wheel.offsetForRow(row));
  }
  void scrollViewDidEndDragging(ScrollView& scrollView, bool decelerate) override {
    // When the wheel still decelerates, scrollViewDidEndDecelerating settles it later.
    if (!decelerate) settle(static_cast<Wheel&>(scrollView));
  }
  void scrollViewDidEndDecelerating(ScrollView& scrollView) override {
    settle(static_cast<Wheel&>(scrollView));
  }
  void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) override {
    settle(static_cast<Wheel&>(scrollView));
  }

 private:
  void settle(Wheel& wheel) {
    const int row = wheel.rowAtOffset(wheel.contentOffset().y());
    if (row < 0) return;
    const QPointF exact(0, wheel.offsetForRow(row));
    // Between rows, the wheel scrolls to the nearest one and the end of that animation calls
    // settle() again; only an aligned wheel is reported.
    if (wheel.contentOffset() != exact) {
      wheel.setContentOffset(exact, true);
      return;
    }
    picker_->wheelCameToRest(wheel.component());
  }
  PickerView* picker_;
};

// An empty frame keeps its origin but becomes 320 wide and kDefaultHeight high.
PickerView::PickerView(const QRectF& frame)
    : View(frame.isEmpty() ? QRectF(frame.topLeft(), QSizeF(320, kDefaultHeight)) : frame) {}

PickerView::~PickerView() = default;

void PickerView::initialize() {
  View::initialize();
  // Must exist before a reload creates wheels, since each is given this shared delegate.
  wheelDelegate_ = std::make_shared<WheelDelegate>(*this);
  setClipsToBounds(true);
}

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> source) {
  dataSource_ = std::move(source);
  reloadAllComponents();
}

void PickerView::setDelegate(std::weak_ptr<PickerViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  reloadAllComponents();
}

int PickerView::numberOfRowsInComponent(int component) const {
  if (component < 0 || component >= numberOfComponents()) return 0;
  return wheels_[component]->rows;
}

double PickerView::rowHeight(int component) {
  const auto listener = delegate_.lock();
  const double height = listener ? listener->rowHeightForComponent(*this, component) : 32;
  // Zero, negative or non-finite heights become 32, because row positions are found by dividing by
  // the height.
  return std::isfinite(height) && height > 0 ? height : 32;
}

void PickerView::reloadAllComponents() {
  const auto source = dataSource_.lock();
  const int count = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
  // Wheels leave and join at the back, so each one's component number stays equal to its index,
  // and wheels that remain keep their selection.
  while (static_cast<int>(wheels_.size()) > count) {
    wheels_.back()->removeFromSuperview();
    wheels_.pop_back();
  }
  while (static_cast<int>(wheels_.size()) < count) {
    auto wheel = View::create<Wheel>(static_cast<int>(wheels_.size()));
    wheel->setShowsVerticalScrollIndicator(false);
    wheel->setAlwaysBounceVertical(true);
    wheel->setDecelerationRate(ScrollView::kDecelerationRateFast);
    wheel->setScrollsToTop(false);
    wheel->setDelegate(wheelDelegate_);
    addSubview(wheel);
    wheels_.push_back(wheel);
  }
  for (int component = 0; component < count; ++component)
    rebuild(component);
  setNeedsLayout();
}

void PickerView::reloadComponent(int component) {
  if (component >= 0 && component < numberOfComponents()) rebuild(component);
}

void PickerView::rebuild(int component) {
  Wheel& wheel = *wheels_[component];
  const auto source = dataSource_.lock();
  const auto listener = delegate_.lock();
  wheel.rows = source ? std::max(0, source->numberOfRowsInComponent(*this, component)) : 0;
  wheel.rowHeight = rowHeight(component);
  for (const auto& label : wheel.labels)
    label->removeFromSuperview();
  wheel.labels.clear();
  for (int row = 0; row < wheel.rows; ++row) {
    auto label = View::create<Label>();
    label->setFont(gfx::Font::system(21));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setText(listener ? listener->titleForRow(*this, row, component) : QString());
    wheel.addSubview(label);
    wheel.labels.push_back(label);
  }
  // A reload keeps the selection where it can: row 7 becomes 4 when 5 rows remain, and −1 becomes
  // 0 once there are rows. The delegate is not told.
  wheel.selected = wheel.rows == 0 ? -1 : std::clamp(wheel.selected, 0, wheel.rows - 1);
  setNeedsLayout();
}

void PickerView::layoutSubviews() {
  View::layoutSubviews();
  const QRectF area = bounds();
  const auto listener = delegate_.lock();
  const double total =
      std::accumulate(wheels_.begin(), wheels_.end(), 0.0, [&](double sum, const auto& wheel) {
        return sum + (listener ? listener->widthForComponent(*this, wheel->component())
                               : area.width() / wheels_.size());
      });
  // Leftover width is split between both sides: two wheels of 100 in a width of 320 start at 60.
  // Wheels wider than the picker start at 0.
  double x = std::max(0.0, (area.width() - total) / 2);
  for (const auto& wheel : wheels_) {
    const double width = listener ? listener->widthForComponent(*this, wheel->component())
                                  : area.width() / wheels_.size();
    wheel->setFrame(QRectF(x, 0, width, area.height()));
    // Half the height left around one row, at top and bottom, lets the first and last rows reach
    // the middle.
    const double inset = (area.height() - wheel->rowHeight) / 2;
    wheel->setContentInset({inset, 0, inset, 0});
    wheel->setContentSize(QSizeF(width, wheel->rows * wheel->rowHeight));
    for (int row = 0; row < wheel->rows; ++row)
      wheel->labels[row]->setFrame(QRectF(4, row * wheel->rowHeight, width - 8, wheel->rowHeight));
    // A new size changes the inset and so the offset of the selected row; the wheel is put back on
    // it unless the user is turning it or it is still decelerating.
    if (!wheel->isDragging() && !wheel->isDecelerating() && wheel->selected >= 0) {
      wheel->setContentOffset(QPointF(0, wheel->offsetForRow(wheel->selected)));
    }
    x += width;
  }
}

void PickerView::draw(QPainter& painter, const QRectF& rect) {
  View::draw(painter, rect);
  if (wheels_.empty()) return;
  const QRectF area = bounds();
  // The lines span all components, and the first wheel's row height sets their distance.
  const double height = wheels_.front()->rowHeight;
  // One device pixel: 0.5 point at a screen scale of 2.
  const double line = 1.0 / std::max(1.0, rt::Device::current().screenScale());
  const double top = (area.height() - height) / 2;
  painter.fillRect(QRectF(0, top, area.width(), line), QColor(0xc8, 0xc7, 0xcc));
  painter.fillRect(QRectF(0, top + height - line, area.width(), line), QColor(0xc8, 0xc7, 0xcc));
}

int PickerView::selectedRowInComponent(int component) const {
  if (component < 0 || component >= numberOfComponents()) return -1;
  return wheels_[component]->selected;
}

void PickerView::selectRow(int row, int component, bool animated) {
  if (component < 0 || component >= numberOfComponents()) return;
  Wheel& wheel = *wheels_[component];
  if (wheel.rows == 0) return;
  // Stored before scrolling, so wheelCameToRest() finds the row unchanged and stays silent.
  wheel.selected = std::clamp(row, 0, wheel.rows - 1);
  // The offset depends on the inset that layout sets, so a pending layout must run first.
  layoutIfNeeded();
  wheel.setContentOffset(QPointF(0, wheel.offsetForRow(wheel.selected)), animated);
}

std::shared_ptr<ScrollView> PickerView::wheel(int component) const {
  if (component < 0 || component >= numberOfComponents()) return nullptr;
  return wheels_[component];
}

void PickerView::wheelCameToRest(int component) {
  Wheel& wheel = *wheels_[component];
  const int row = wheel.rowAtOffset(wheel.contentOffset().y());
  if (row < 0 || row == wheel.selected) return;
  // Stored before the call, so a delegate that asks for the selected row gets the new one.
  wheel.selected = row;
  if (const auto listener = delegate_.lock()) listener->didSelectRow(*this, row, component);
}

}  // namespace ui
