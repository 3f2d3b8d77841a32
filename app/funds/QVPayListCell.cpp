/*
 * Builds and fills one row of the fund-transaction list. The cell comes from the table's reuse
 * pool or is made new, and is then given a transaction whose values become label texts. Filling
 * only marks the cell for layout; the later layout pass measures the texts and places them, so
 * positions follow the current content.
 */
#include "app/funds/QVPayListCell.h"

#include "app/api/QVAccountTransaction.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVTool.h"
#include "app/funds/QVFundsTime.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/label.h"

namespace {

std::shared_ptr<ui::Label> makeLabel(double size, const QColor& colour) {
  auto label = ui::View::create<ui::Label>();
  label->setFont(gfx::Font::system(size));
  label->setTextColor(colour);
  label->setBackgroundColor(Qt::transparent);
  label->setTextAlignment(gfx::TextAlignment::Center);
  return label;
}

}  // namespace

std::shared_ptr<QVPayListCell> QVPayListCell::cellWithTableView(ui::TableView& tableView) {
  if (auto free = std::dynamic_pointer_cast<QVPayListCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  auto cell = ui::View::create<QVPayListCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

void QVPayListCell::initialize() {
  ui::TableViewCell::initialize();
  const QColor dark = QVTool::colorWithHexString(QStringLiteral("#333333"));
  amount_ = makeLabel(14, dark);
  time_ = makeLabel(12, QVTool::colorWithHexString(QStringLiteral("#999999")));
  kind_ = makeLabel(14, dark);
  state_ = makeLabel(14, dark);
  line_ = ui::View::create<ui::View>();
  line_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  for (const auto& part :
       std::initializer_list<std::shared_ptr<ui::View>>{amount_, time_, kind_, state_, line_})
    contentView()->addSubview(part);
}

void QVPayListCell::fillCellWithQVPay(const QVAccountTransaction& transaction) {
  // Both values go into one arg() call, so a percent sign in the asset name is not taken for a
  // placeholder. A missing sum counts as 0.
  amount_->setText(QStringLiteral("%1(%2)").arg(formatFixed(transaction.total_sum.value_or(0), 2),
                                                transaction.asset.value_or(QString())));
  time_->setText(QVFundsTime::localText(transaction.time));
  // Absent names become empty texts, which wipes what a reused cell showed for its former row.
  kind_->setText(transaction.transaction_type_name.value_or(QString()));
  state_->setText(transaction.status_name.value_or(QString()));
  setNeedsLayout();
}

void QVPayListCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF area = contentView()->bounds();
  const double middle = area.width() / 2;
  // Sizes come first, since the frames and centres below are built on them.
  for (const auto& label : {amount_, time_, kind_, state_})
    label->sizeToFit();
  amount_->setFrame(QRectF(QPointF(15, 13), amount_->bounds().size()));
  time_->setFrame(
      QRectF(QPointF(15, area.height() - 5 - time_->bounds().height()), time_->bounds().size()));
  kind_->setCenter(QPointF(middle, area.height() / 2));
  // In a content view 375 points wide the kind centres on 187.5 and the state on 312.5, under the
  // titles that QVPayRecordViewController places by the same fractions of the screen width.
  state_->setCenter(QPointF(middle * 5 / 3, area.height() / 2));
  // 58.5 plus the thickness of 0.5 ends exactly at kHeight.
  line_->setFrame(QRectF(15, 58.5, rt::Device::current().screenSize().width() - 15, 0.5));
}
