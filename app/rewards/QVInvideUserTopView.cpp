/*
 * Builds a table row with a centred title over a thin horizontal rule. initialize() creates the
 * two views, setTopType() chooses the text and its size and asks for a new layout, and
 * layoutSubviews() then measures that text to place it.
 */
#include "app/rewards/QVInvideUserTopView.h"

#include "app/core/QVTool.h"
#include "app/rewards/QVRewardsInterfaceFiles.h"
#include "platform/ui/controls/label.h"

std::shared_ptr<QVInvideUserTopView> QVInvideUserTopView::cellWithTableView(
    ui::TableView& tableView) {
  return QVRewardsInterfaceFiles::cellWithTableView<QVInvideUserTopView>(tableView, kName, kName);
}

QVInvideUserTopView::QVInvideUserTopView()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kName) {}

QVInvideUserTopView::~QVInvideUserTopView() = default;

void QVInvideUserTopView::initialize() {
  ui::TableViewCell::initialize();
  setBackgroundColor(Qt::white);
  // The rule goes in before the label, so the label's white background covers the rule's middle.
  // Adding them the other way round would draw the line through the text.
  line_ = ui::View::create<ui::View>();
  line_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  contentView()->addSubview(line_);
  centerTitleLabel_ = ui::View::create<ui::Label>();
  centerTitleLabel_->setBackgroundColor(Qt::white);
  centerTitleLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  contentView()->addSubview(centerTitleLabel_);
}

void QVInvideUserTopView::setTopType(int topType) {
  topType_ = topType;
  // The blanks around each title are part of the measured text, so they widen the white box and
  // keep the rule's ends off the characters.
  if (topType == 0)
    QVTool::formatFontSize(*centerTitleLabel_, QStringLiteral(" 他们接受了你的邀请 "), 14);
  else if (topType == 1)
    QVTool::formatFontSize(*centerTitleLabel_, QStringLiteral(" 邀请好友 奖励规则 "), 16);
  else
    QVTool::formatFontSize(*centerTitleLabel_, QString(), 14);
  setNeedsLayout();
}

void QVInvideUserTopView::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF area = contentView()->bounds();
  // Leaves 15 free at both sides: a row 320 wide gets a rule 290 long, from 15 to 305.
  line_->setFrame(QRectF(15, area.center().y(), area.width() - 30, 0.5));
  const QSizeF size = centerTitleLabel_->sizeThatFits(QSizeF(area.width(), 2000));
  centerTitleLabel_->setFrame(QRectF(area.center().x() - size.width() / 2,
                                     area.center().y() - size.height() / 2, size.width(),
                                     size.height()));
}
