/*
 * Draws a strip with three captions and a line along its top and bottom edges. The subviews are
 * created once in initialize, and layoutSubviews then places them for the bounds the view has. The
 * labels are sized to their text on creation, so layout only moves their centres.
 */
#include "app/discovery/QVHotTableViewHeaderFooterView.h"

#include "app/core/QVTool.h"
#include "app/core/UILabelCreat.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kHairline = 0.4;

}  // namespace

void QVHotTableViewHeaderFooterView::initialize() {
  ui::View::initialize();
  setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f3f8fe")));
  typeLabel_ = addLabelWithText(QStringLiteral("品种"));
  dataLabel_ = addLabelWithText(QStringLiteral("现价/幅度"));
  pieLabel_ = addLabelWithText(QStringLiteral("交易情况"));
  topLine_ = ui::View::create<ui::View>();
  topLine_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#bbbbbb")));
  addSubview(topLine_);
  bottomLine_ = ui::View::create<ui::View>();
  bottomLine_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  addSubview(bottomLine_);
}

std::shared_ptr<ui::Label> QVHotTableViewHeaderFooterView::addLabelWithText(const QString& text) {
  auto caption = UILabelCreat::creat(text, Qt::black, gfx::Font::system(16));
  caption->setBackgroundColor(Qt::transparent);
  caption->sizeToFit();
  addSubview(caption);
  return caption;
}

void QVHotTableViewHeaderFooterView::layoutSubviews() {
  const QRectF area = bounds();
  const double screenWidth = rt::Device::current().screenSize().width();
  const double middleY = area.center().y();
  // The offsets are shares of the screen width, counted from the view's own centre. With screen
  // and view both 400 wide, the centres fall at 50, 200 and about 333.
  typeLabel_->setCenter(QPointF(area.center().x() - 0.375 * screenWidth, middleY));
  dataLabel_->setCenter(QPointF(area.center().x(), middleY));
  pieLabel_->setCenter(QPointF(area.center().x() + screenWidth / 3, middleY));
  topLine_->setFrame(QRectF(0, 0, area.width(), kHairline));
  // Starts one hairline above the lower edge, so it stays inside the view: at height 39 it runs
  // from 38.6 to 39.
  bottomLine_->setFrame(QRectF(0, area.height() - kHairline, area.width(), kHairline));
}
