/*
 * Shows one invitation rule by adding the views that QVInvideRuleLayout::build has already
 * positioned. They are laid out for the screen's width, not the cell's, and layoutSubviews moves
 * only the hairline, so they keep those frames when the cell is resized.
 */
#include "app/rewards/QVInvideRuleCell.h"

#include "app/api/InvideRules.h"
#include "app/core/QVTool.h"
#include "app/rewards/QVInvideRuleLayout.h"
#include "platform/runtime/device.h"

QVInvideRuleCell::QVInvideRuleCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

QVInvideRuleCell::~QVInvideRuleCell() = default;

void QVInvideRuleCell::initialize() {
  ui::TableViewCell::initialize();
  setBackgroundColor(Qt::transparent);
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  separator_ = ui::View::create<ui::View>();
  separator_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  contentView()->addSubview(separator_);
}

void QVInvideRuleCell::setInvideRule(const std::shared_ptr<InvideRule>& rule) {
  rule_ = rule;
  if (!rule_) return;
  double height = 0;
  for (auto& view :
       QVInvideRuleLayout::build(*rule_, rt::Device::current().screenSize().width(), height))
    contentView()->addSubview(view);
  rule_->cellHeight = height;
}

void QVInvideRuleCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF area = contentView()->bounds();
  // In a row 120 high the line covers 119 to 119.5.
  separator_->setFrame(QRectF(0, area.height() - 1, area.width(), 0.5));
}
