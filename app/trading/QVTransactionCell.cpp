/*
 * Turns one holding into a finished table row. The subviews are built once in initialize; each
 * fill then rewrites texts and colours, sizes the labels to their texts and forces a layout, which
 * only moves the labels and relies on the sizes the fill left. A dequeued row therefore needs a
 * new fill before it shows another holding. Taps take a separate path: both buttons and selectCell
 * end in gotoMore, which calls the block set by the row's owner.
 */
#include "app/trading/QVTransactionCell.h"

#include "app/api/QVPositions.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/trading/QVHoldingFigures.h"
#include "app/trading/QVTradingLabels.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

std::shared_ptr<QVTransactionCell> QVTransactionCell::cellWithTableView(ui::TableView& tableView) {
  // The cast also rejects a dequeued row of another class under the same identifier; a new row is
  // then made instead.
  if (auto free = std::dynamic_pointer_cast<QVTransactionCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  return ui::View::create<QVTransactionCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
}

QVTransactionCell::QVTransactionCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

QVTransactionCell::~QVTransactionCell() = default;

void QVTransactionCell::initialize() {
  ui::TableViewCell::initialize();
  ui::View& content = *contentView();
  typeImageView_ = ui::View::create<ui::View>(QRectF(0, 0, 4, 34));
  content.addSubview(typeImageView_);
  const QColor dark = QVTool::colorWithHexString(QStringLiteral("#333333"));
  const QColor grey = QVTool::colorWithHexString(QStringLiteral("#999999"));
  nameLabel_ = QVTradingLabels::add(content, dark);
  typeLabel_ = QVTradingLabels::add(content, dark);
  numLabel_ = QVTradingLabels::add(content, grey);
  capitalLabel_ = QVTradingLabels::add(content, dark);
  currentPriceLabel_ = QVTradingLabels::add(content, dark);
  profitandLabel_ = QVTradingLabels::add(content, dark);
  percentageLabel_ = QVTradingLabels::add(content, dark);

  moreBtn_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  moreBtn_->setImage(gfx::Image::named(QStringLiteral("fun_ico_more")), ui::ControlState::Normal);
  content.addSubview(moreBtn_);
  // Added after the icon, so it lies on top where the two overlap: with a width of 375 the icon
  // spans x 353 to 357 and the strip starts at 355.
  moreStrip_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  moreStrip_->setBackgroundColor(Qt::transparent);
  content.addSubview(moreStrip_);
  for (const auto& button : {moreBtn_, moreStrip_})
    QVBind::control(*button, ui::ControlEvent::TouchUpInside, this, &QVTransactionCell::gotoMore);
}

void QVTransactionCell::fillCellWithQvHolds(const std::shared_ptr<QVHolds>& shared) {
  // A null holding is read as an empty one, so a reused row is still rewritten in full and keeps
  // nothing of its previous holding.
  static const QVHolds kNone;
  const QVHolds& hold = shared ? *shared : kNone;
  const qint64 q = QVHoldingFigures::wholeQty(hold);
  const int precision = hold.precision.value_or(0);
  const QColor sideColor = QVTool::getColorWithNum(static_cast<double>(q));
  typeImageView_->setBackgroundColor(sideColor);
  QVTradingLabels::fit(*nameLabel_, hold.name.value_or(QStringLiteral("--")), 15.5);
  QVTradingLabels::fit(*typeLabel_, q >= 0 ? QStringLiteral("买") : QStringLiteral("卖"), 13);
  typeLabel_->setTextColor(sideColor);
  QVTradingLabels::fit(*numLabel_, QVHoldingFigures::absoluteQtyText(hold), 14);
  QVTradingLabels::fit(*capitalLabel_, QVTool::getRoundFloat(hold.avg_px.value_or(0), precision),
                       14);
  QVTradingLabels::fit(*currentPriceLabel_,
                       QVTool::getRoundFloat(QVHoldingFigures::latestPrice(hold), precision), 14);
  // A missing percentage counts as 0 and shows as 0.00%; the profit label beside it then takes the
  // colour for 0 too, whatever its own amount is.
  const double percent = QVHoldingFigures::profitPercent(hold).value_or(0);
  const QColor resultColor = QVTool::getColorWithNum(percent);
  QVTradingLabels::fit(*profitandLabel_, formatFixed(hold.converted_profit_and_loss.value_or(0), 2),
                       14);
  profitandLabel_->setTextColor(resultColor);
  QVTradingLabels::fit(*percentageLabel_, formatFixed(percent, 2) + u'%', 14);
  percentageLabel_->setTextColor(resultColor);
  // New label sizes leave the row's own bounds unchanged, so the layout has to be marked as stale
  // first; layoutIfNeeded then places the labels before the fill returns.
  setNeedsLayout();
  layoutIfNeeded();
}

void QVTransactionCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF bounds = contentView()->bounds();
  const double width = bounds.width();
  const double height = bounds.height();
  const double screenWidth = rt::Device::current().screenSize().width();
  auto place = [](ui::View& view, double x, double y) {
    view.setFrame(QRectF(QPointF(x, y), view.frame().size()));
  };
  auto centredY = [](const ui::View& view, double centerY) {
    return centerY - view.frame().height() / 2;
  };
  typeImageView_->setFrame(QRectF(0, (height - 34) / 2, 4, 34));
  // The left margin follows the screen's width, while the middle and right columns follow the
  // content's. On a 375-point screen it is (375 - 226) × 0.125 + 10 = 28.625.
  const double left = (screenWidth - 226) * 0.125 + 10;
  place(*nameLabel_, left, 10);
  place(*typeLabel_, left, height - 8 - typeLabel_->frame().height());
  // The name and the side word must be placed before this point: their centres are the two lines
  // on which the other labels are aligned, whatever their own heights.
  const double nameY = nameLabel_->frame().center().y();
  const double sideY = typeLabel_->frame().center().y();
  place(*numLabel_, typeLabel_->frame().right() + 5, centredY(*numLabel_, sideY));
  place(*capitalLabel_, width / 2 - capitalLabel_->frame().width() / 2,
        centredY(*capitalLabel_, nameY));
  place(*currentPriceLabel_, width / 2 - currentPriceLabel_->frame().width() / 2,
        centredY(*currentPriceLabel_, sideY));
  place(*profitandLabel_, width - 35 - profitandLabel_->frame().width(),
        centredY(*profitandLabel_, nameY));
  place(*percentageLabel_, width - 35 - percentageLabel_->frame().width(),
        centredY(*percentageLabel_, sideY));
  moreBtn_->setFrame(QRectF(width - 18 - 4, (height - 16) / 2, 4, 16));
  moreStrip_->setFrame(QRectF(width - 20, 0, 20, height));
}

void QVTransactionCell::gotoMore() {
  if (!moreBlock_) return;
  // The icon's own bounds are converted, so the result follows the row's current scroll position.
  // The 4 × 16 icon becomes a 12 × 24 rectangle after growing.
  const QRectF icon = moreBtn_->convertRectTo(moreBtn_->bounds(), nullptr);
  moreBlock_(icon.adjusted(-4, -4, 4, 4));
}

void QVTransactionCell::selectCell() {
  gotoMore();
}
