/*
 * Creates its six blocks once in initialize and pins them with constraints computed from the
 * screen's width, not from the frame passed in.
 */
#include "app/trading/QVTransactionDetailView.h"

#include "app/base/QVSizeScale.h"
#include "platform/runtime/device.h"
#include "platform/ui/views/constraint.h"

QVTransactionDetailView::QVTransactionDetailView(const QRectF& frame) : ui::View(frame) {}

QVTransactionDetailView::~QVTransactionDetailView() = default;

void QVTransactionDetailView::initialize() {
  ui::View::initialize();
  const double width = rt::Device::current().screenSize().width();
  scale_ = QVSizeScaleForWidth(width);
  const double height = 44 * scale_;
  for (int number = 1; number <= 6; ++number) {
    auto block = ui::View::create<ui::View>();
    block->setBackgroundColor(QColor::fromRgbF(0.5, 0.5, 0.5));
    addSubview(block);
    const bool left = number % 2 == 1;
    // Integer division pairs the numbers into rows: 3 and 4 both give 1, so at scale 1 their top
    // is 12 + 1 × 45 = 57, which leaves a one-point gap under the first row.
    const double top = 12 * scale_ + ((number - 1) / 2) * (height + 1);
    block->makeConstraints([left, top, height, width](ui::ConstraintMaker& make) {
      make.top().equalTo(top);
      make.height().equalTo(height);
      if (left) {
        make.left().equalTo(0);
        make.right().equalTo(-width / 2);
      } else {
        make.left().equalTo(width / 2);
        make.right().equalTo(0);
      }
    });
    blocks_.push_back(block);
  }
}
