/*
 * Draws the progress of one deposit or withdrawal as a headline, three icons with titles and
 * times, and a vertical line joining them. The views are built once in initialize(); setDeposit()
 * and setWithdraw() then only change texts, icons, colours and the line's length, and ask for a
 * new layout. layoutSubviews() places everything from the same three step centres, so the setters
 * never deal with positions. The setters use the labels without checking them, so initialize()
 * must have run first.
 */
#include "app/funds/QVHandleProgressView.h"

#include "app/api/QVDeposit.h"
#include "app/api/QVWithdraw.h"
#include "app/core/QVTool.h"
#include "app/funds/QVFundsTime.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kIconSize = 16;
constexpr double kIconCentreX = 30;
// Distances from the top of the view to the middle of each step. The line starts at the first one,
// so its length decides where it ends: 35 stops at 90, short of the middle icon (125 to 141); 85
// ends at 140, inside that icon; 120 ends at 175, inside the last one (160 to 176). Change these
// and the lengths in the setters together.
constexpr double kStepCentres[] = {55, 133, 168};
const QString kPending = QStringLiteral("处理中...");

gfx::Image icon(bool reached) {
  return gfx::Image::named(reached ? QStringLiteral("pay_for_ico_sel")
                                   : QStringLiteral("pay_for_ico_uns"));
}

QColor grey() {
  return QVTool::colorWithHexString(QStringLiteral("#dddddd"));
}

std::shared_ptr<ui::Label> makeLabel(const QString& text, double size, const QColor& colour) {
  auto label = ui::View::create<ui::Label>();
  label->setText(text);
  label->setFont(gfx::Font::system(size));
  label->setTextColor(colour);
  return label;
}

}  // namespace

void QVHandleProgressView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  const QColor dark = QVTool::colorWithHexString(QStringLiteral("#333333"));
  const QColor light = QVTool::colorWithHexString(QStringLiteral("#999999"));
  topHint_ = makeLabel(QString(), 16, QVTool::redColor());
  addSubview(topHint_);
  // A button serves as a plain coloured bar here, so touches are switched off. It is added before
  // the icons, which therefore draw over it.
  line_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  line_->setBackgroundColor(QVTool::redColor());
  line_->setUserInteractionEnabled(false);
  addSubview(line_);
  startImage_ = ui::View::create<ui::ImageView>(icon(true));
  centerImage_ = ui::View::create<ui::ImageView>(icon(false));
  endImage_ = ui::View::create<ui::ImageView>(icon(false));
  startTitle_ = makeLabel(QStringLiteral("提交申请"), 14, dark);
  centerTitle_ = makeLabel(QStringLiteral("审核中..."), 14, dark);
  endTitle_ = makeLabel(QStringLiteral("到账成功"), 14, dark);
  startTime_ = makeLabel(QString(), 12, light);
  payTime_ = makeLabel(QString(), 12, light);
  endTime_ = makeLabel(QString(), 12, light);
  for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
           startImage_, centerImage_, endImage_, startTitle_, centerTitle_, endTitle_, startTime_,
           payTime_, endTime_})
    addSubview(part);
}

void QVHandleProgressView::setLineHeight(double height) {
  lineHeight_ = height;
  setNeedsLayout();
}

// A null deposit is stored but leaves the view showing what it showed before. An absent status
// counts as 0 and takes the default branch, which hides the view; the other branches unhide it, so
// the same view can be given another deposit later.
void QVHandleProgressView::setDeposit(std::shared_ptr<QVDeposit> deposit) {
  deposit_ = std::move(deposit);
  if (!deposit_) return;
  centerTitle_->setText(QStringLiteral("支付成功"));
  // The server's own name for the status goes in first, so that a state without a fixed headline
  // keeps it; the succeeded branch below replaces it.
  topHint_->setText(deposit_->status_name.value_or(QString()));
  switch (deposit_->status.value_or(0)) {
    case QVDepositStatus::Succeeded:
      topHint_->setText(QStringLiteral("成功"));
      centerImage_->setImage(icon(true));
      endImage_->setImage(icon(true));
      setLineHeight(120);
      endTitle_->setTextColor(QVTool::redColor());
      setHidden(false);
      break;
    case QVDepositStatus::InProgress:
      centerImage_->setImage(icon(true));
      endImage_->setImage(icon(false));
      setLineHeight(85);
      endTitle_->setTextColor(grey());
      setHidden(false);
      break;
    default:
      setHidden(true);
      break;
  }
  startTime_->setText(QVFundsTime::localText(deposit_->created_at));
  payTime_->setText(QVFundsTime::localText(deposit_->payment_at));
  // "处理中..." depends on the stamp being absent, not on its being readable: a stamp that is present
  // but does not parse gives an empty time.
  endTime_->setText(deposit_->xcfd_at ? QVFundsTime::localText(deposit_->xcfd_at) : kPending);
  setNeedsLayout();
}

// The two stamps change places compared with a deposit: here `xcfd_at` belongs to the middle step
// and `payment_at` to the end step. As with a deposit, null leaves the labels alone.
void QVHandleProgressView::setWithdraw(std::shared_ptr<QVWithdraw> withdraw) {
  withdraw_ = std::move(withdraw);
  if (!withdraw_) return;
  topHint_->setText(withdraw_->status_name.value_or(QString()));
  switch (withdraw_->status.value_or(0)) {
    case QVWithdrawStatus::Submitted:
      centerImage_->setImage(icon(false));
      endImage_->setImage(icon(false));
      centerTitle_->setTextColor(grey());
      endTitle_->setTextColor(grey());
      setLineHeight(35);
      break;
    case QVWithdrawStatus::UnderReview:
      centerImage_->setImage(icon(true));
      endImage_->setImage(icon(false));
      centerTitle_->setText(QStringLiteral("审核中..."));
      endTitle_->setText(QStringLiteral("取款成功"));
      endTitle_->setTextColor(grey());
      setLineHeight(85);
      break;
    case QVWithdrawStatus::Succeeded:
      topHint_->setText(QStringLiteral("成功"));
      centerImage_->setImage(icon(true));
      endImage_->setImage(icon(true));
      centerTitle_->setText(QStringLiteral("审核成功"));
      endTitle_->setText(QStringLiteral("取款成功"));
      endTitle_->setTextColor(QVTool::redColor());
      setLineHeight(120);
      break;
    default:
      break;
  }
  startTime_->setText(QVFundsTime::localText(withdraw_->time));
  endTime_->setText(QVFundsTime::localText(withdraw_->payment_at));
  payTime_->setText(withdraw_->xcfd_at ? QVFundsTime::localText(withdraw_->xcfd_at) : kPending);
  setNeedsLayout();
}

void QVHandleProgressView::layoutSubviews() {
  const double width = bounds().width();
  topHint_->sizeToFit();
  topHint_->setFrame(QRectF(15, 14, width - 30, topHint_->bounds().height()));
  line_->setFrame(QRectF(kIconCentreX - 1, kStepCentres[0], 2, lineHeight_));
  // The three arrays run in step order, so index i picks the icon, title and time of the same
  // step.
  const std::shared_ptr<ui::ImageView> icons[] = {startImage_, centerImage_, endImage_};
  const std::shared_ptr<ui::Label> titles[] = {startTitle_, centerTitle_, endTitle_};
  const std::shared_ptr<ui::Label> times[] = {startTime_, payTime_, endTime_};
  for (int i = 0; i < 3; ++i) {
    const double centre = kStepCentres[i];
    icons[i]->setFrame(
        QRectF(kIconCentreX - kIconSize / 2, centre - kIconSize / 2, kIconSize, kIconSize));
    titles[i]->sizeToFit();
    const QSizeF title = titles[i]->bounds().size();
    titles[i]->setFrame(
        QRectF(kIconCentreX + 20, centre - title.height() / 2, title.width(), title.height()));
    // Each time is measured again on every layout because its right edge is fixed 15 points from
    // the view's edge: a wider text has to start further left.
    times[i]->sizeToFit();
    const QSizeF time = times[i]->bounds().size();
    times[i]->setFrame(
        QRectF(width - 15 - time.width(), centre - time.height() / 2, time.width(), time.height()));
  }
}
