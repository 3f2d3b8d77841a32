/*
 * Shows one deposit or withdrawal record as a row of two lines, status and time above, channel and
 * amount below, over a thin divider. The labels are created once in initialize, and setDeposit or
 * setWithdraw then rewrites the same four texts and asks for a new layout. layoutSubviews measures
 * those texts and places the left labels first, because the right ones are aligned to them.
 */
#include "app/funds/QVRecordCell.h"

#include "app/api/QVDeposit.h"
#include "app/api/QVWithdraw.h"
#include "app/core/QVTool.h"
#include "app/core/ScreenScale.h"
#include "app/core/UILabelCreat.h"
#include "app/funds/QVFundsTime.h"
#include "platform/graphics/font.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/label.h"

std::shared_ptr<QVRecordCell> QVRecordCell::cellWithTableView(ui::TableView& tableView) {
  // A recycled cell needs no clearing, since either setter overwrites all four texts, even with
  // empty ones.
  if (auto free = std::dynamic_pointer_cast<QVRecordCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  auto cell = ui::View::create<QVRecordCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

std::shared_ptr<ui::Label> QVRecordCell::addLabel(const QString& text, const QColor& colour,
                                                  double size) {
  auto label = UILabelCreat::creat(text, colour, gfx::Font::system(size));
  contentView()->addSubview(label);
  return label;
}

void QVRecordCell::initialize() {
  ui::TableViewCell::initialize();
  divider_ = ui::View::create<ui::View>();
  divider_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("cccccc")));
  contentView()->addSubview(divider_);
  // This text and the channel's are placeholders that stand until the first record is set.
  status_ = addLabel(QStringLiteral("等待充值"),
                     QVTool::colorWithHexString(QStringLiteral("#131313")), 17);
  channel_ = addLabel(QStringLiteral("充值方式 : 支付宝"),
                      QVTool::colorWithHexString(QStringLiteral("#393939")), 14);
  time_ = addLabel(QString(), QVTool::colorWithHexString(QStringLiteral("#989898")), 14);
  amount_ = addLabel(QString(), QVTool::colorWithHexString(QStringLiteral("#131313")), 17);
}

// A missing name shows as empty text and a missing amount as zero, so an incomplete record still
// gives a row. The plus marks money coming in; setWithdraw puts a minus there.
void QVRecordCell::setDeposit(const QVDeposit& deposit) {
  status_->setText(deposit.status_name.value_or(QString()));
  channel_->setText(
      QStringLiteral("充值方式 : %1").arg(deposit.payment_type_name.value_or(QString())));
  amount_->setText(
      QStringLiteral("+%1 ¥").arg(QVTool::getRoundFloat(deposit.rmb_amount.value_or(0), 2)));
  time_->setText(QVFundsTime::localText(deposit.created_at));
  // New texts have other widths, and frames are computed only in layoutSubviews.
  setNeedsLayout();
}

void QVRecordCell::setWithdraw(const QVWithdraw& withdraw) {
  status_->setText(withdraw.status_name.value_or(QString()));
  channel_->setText(
      QStringLiteral("取款方式 : %1").arg(withdraw.payment_type_name.value_or(QString())));
  amount_->setText(
      QStringLiteral("-%1 ¥").arg(QVTool::getRoundFloat(withdraw.rmb_total_amount.value_or(0), 2)));
  time_->setText(QVFundsTime::localText(withdraw.time));
  setNeedsLayout();
}

void QVRecordCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF area = contentView()->bounds();
  const double width = area.width();
  // The very wide limit lets a label report the natural width of its text instead of wrapping it.
  const auto size = [](ui::Label& label) { return label.sizeThatFits(QSizeF(10000, 100)); };
  status_->setFrame(QRectF(QPointF(unscaledLength(16.5), unscaledLength(12)), size(*status_)));
  // Hangs below the status label, so that frame has to be set first.
  channel_->setFrame(
      QRectF(QPointF(unscaledLength(16.5), status_->frame().bottom() + unscaledLength(7)),
             size(*channel_)));
  const QSizeF time = size(*time_);
  // Right-aligned by subtracting the text's own width: with a margin of 17, a row 375 wide and a
  // time 120 wide, x is 238. Centring on the status lines up the two font sizes, 14 and 17.
  time_->setFrame(QRectF(width - unscaledLength(17) - time.width(),
                         status_->frame().center().y() - time.height() / 2, time.width(),
                         time.height()));
  const QSizeF amount = size(*amount_);
  amount_->setFrame(QRectF(width - unscaledLength(17) - amount.width(),
                           channel_->frame().center().y() - amount.height() / 2, amount.width(),
                           amount.height()));
  // Starts its own thickness above the bottom edge, so it stays inside the row.
  divider_->setFrame(QRectF(0, area.height() - unscaledLength(0.3), width, unscaledLength(0.3)));
}
