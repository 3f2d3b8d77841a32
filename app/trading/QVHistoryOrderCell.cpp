/*
 * Extends the pending-order row with a column for filled quantity and average price, plus a thin
 * separator. initialize creates the three labels, fillExtras gives them their texts, and
 * layoutStatusColumn places them using the sizes they then have. The layout runs from the right
 * edge leftwards, each piece positioned from the one before, so the order of its steps matters.
 */
#include "app/trading/QVHistoryOrderCell.h"

#include "app/core/QVTool.h"
#include "app/trading/QVOrderRowText.h"
#include "app/trading/QVTradingLabels.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

std::shared_ptr<QVHistoryOrderCell> QVHistoryOrderCell::cellWithTableView(
    ui::TableView& tableView) {
  // The cast yields null both for an empty queue and for a cell of another class; either way a new
  // row is made.
  if (auto free = std::dynamic_pointer_cast<QVHistoryOrderCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  auto cell =
      ui::View::create<QVHistoryOrderCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

QVHistoryOrderCell::QVHistoryOrderCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : QVTransTrustCell(style, reuseIdentifier) {}

QVHistoryOrderCell::~QVHistoryOrderCell() = default;

void QVHistoryOrderCell::initialize() {
  // The base goes first, since the labels below are added to the content it has set up.
  QVTransTrustCell::initialize();
  ui::View& content = *contentView();
  const QColor grey = QVTool::colorWithHexString(QStringLiteral("#999999"));
  successNumberLabel_ = QVTradingLabels::add(content, grey);
  entrustMoneyLabel_ = QVTradingLabels::add(content, grey);
  lineLabel_ = QVTradingLabels::add(content, grey);
  lineLabel_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  lineLabel_->setFrame(QRectF(0, 0, 0.5, 34));
}

void QVHistoryOrderCell::fillExtras(const QVOrder* order) {
  QVTradingLabels::fit(*successNumberLabel_, QVOrderRowText::filledText(order), 14);
  QVTradingLabels::fit(*entrustMoneyLabel_, QVOrderRowText::averagePriceText(order), 14);
}

// Expects the name and type labels to have their frames already, since the new column takes its
// vertical centres from them. Worked case: content 320 × 60, status 40 × 16, delete button hidden.
// The status lands at x 270, y 22 and the line at x 265, y 13. A filled quantity 30 wide starts at
// 230, and an average price 50 wide at 210, so both end at 260.
void QVHistoryOrderCell::layoutStatusColumn() {
  const QRectF bounds = contentView()->bounds();
  const QSizeF status = stateLabel()->frame().size();
  // A visible delete button needs room below, so the status moves up 5 points.
  const double lift = deleteBtn()->isHidden() ? 0 : 5;
  stateLabel()->setFrame(QRectF(
      QPointF(bounds.width() - 10 - status.width(), (bounds.height() - status.height()) / 2 - lift),
      status));
  // 7.5 is half the button's width, which centres it under the status.
  deleteBtn()->setFrame(
      QRectF(stateLabel()->frame().center().x() - 7.5, stateLabel()->frame().bottom() + 3, 15, 16));
  lineLabel_->setFrame(
      QRectF(stateLabel()->frame().left() - 5, (bounds.height() - 34) / 2, 0.5, 34));
  const QSizeF filled = successNumberLabel_->frame().size();
  successNumberLabel_->setFrame(
      QRectF(QPointF(lineLabel_->frame().left() - 5 - filled.width(),
                     nameLabel()->frame().center().y() - filled.height() / 2),
             filled));
  const QSizeF average = entrustMoneyLabel_->frame().size();
  // Aligned by right edge with the quantity above, whatever the two widths are.
  entrustMoneyLabel_->setFrame(
      QRectF(QPointF(successNumberLabel_->frame().right() - average.width(),
                     typeLabel()->frame().center().y() - average.height() / 2),
             average));
}
