/*
 * Shows one deposit or one withdrawal as a table row and reports a tap on it. Each setter keeps
 * its record, drops the other kind, and reduces the record to an amount, a picture name and three
 * texts that one shared routine puts on screen. That routine requests layout, where the texts are
 * measured and placed around the picture. A button over the whole content passes taps to the block
 * the owner has set.
 */
#include "app/funds/QVPayRecordCell.h"

#include "app/api/QVDeposit.h"
#include "app/api/QVWithdraw.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVTool.h"
#include "app/funds/QVFundsInterfaceFiles.h"
#include "app/funds/QVFundsTime.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kSide = 15;
constexpr double kImageSize = 44;

// An absent type and one outside the four cases both give an empty name, which fill() turns into a
// blank picture.
QString depositImage(const std::optional<qint64>& type) {
  if (!type) return {};
  switch (*type) {
    case QVPaymentType::Alipay:
      return QStringLiteral("rec_pto_pay");
    case QVPaymentType::BankCard:
      return QStringLiteral("rec_pto_bank");
    case QVPaymentType::WeChat:
      return QStringLiteral("rec_pto_wechat");
    case QVPaymentType::UnionPay:
      return QStringLiteral("rec_pto_union");
    default:
      return {};
  }
}

std::shared_ptr<ui::Label> makeLabel(double size, const QColor& colour, bool bold = false) {
  auto label = ui::View::create<ui::Label>();
  label->setFont(bold ? gfx::Font::medium(size) : gfx::Font::system(size));
  label->setTextColor(colour);
  return label;
}

}  // namespace

std::shared_ptr<QVPayRecordCell> QVPayRecordCell::cellWithTableView(ui::TableView& tableView) {
  if (auto free = std::dynamic_pointer_cast<QVPayRecordCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  // No reuse identifier is passed here, so the loaded cell has to bring kReuseIdentifier itself
  // for a later dequeue to find it.
  auto cell = QVFundsInterfaceFiles::load<QVPayRecordCell>(QVFundsInterfaceFiles::kPayRecordCell);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

void QVPayRecordCell::initialize() {
  ui::TableViewCell::initialize();
  const auto content = contentView();
  content->setBackgroundColor(Qt::white);
  image_ = ui::View::create<ui::ImageView>();
  content->addSubview(image_);
  rmb_ = makeLabel(20, QVTool::colorWithHexString(QStringLiteral("#333333")), true);
  content->addSubview(rmb_);
  name_ = makeLabel(14, QVTool::colorWithHexString(QStringLiteral("#666666")));
  content->addSubview(name_);
  state_ = makeLabel(15, QVTool::redColor());
  state_->setTextAlignment(gfx::TextAlignment::Right);
  content->addSubview(state_);
  time_ = makeLabel(12, QVTool::colorWithHexString(QStringLiteral("#999999")));
  content->addSubview(time_);
  // Added last so that it lies above the picture and the labels. weak_from_this() needs a cell
  // already held by a shared pointer, which is why this wiring cannot move into a constructor.
  tapArea_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  tapArea_->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                      [this](ui::Control&, const ui::Event*) { gotoDetailVC(); });
  content->addSubview(tapArea_);
}

void QVPayRecordCell::gotoDetailVC() {
  // The setters leave the block alone, so a reused cell runs whichever was set last; set one for
  // each row. Without a block the tap does nothing.
  if (clickBlock_) clickBlock_();
}

void QVPayRecordCell::setDeposit(std::shared_ptr<QVDeposit> deposit) {
  deposit_ = std::move(deposit);
  withdraw_.reset();
  // With null, both records are now empty and the labels keep their texts.
  if (!deposit_) return;
  fill(deposit_->rmb_amount.value_or(0), depositImage(deposit_->payment_type),
       deposit_->payment_type_name, deposit_->status_name, deposit_->created_at);
}

void QVPayRecordCell::setWithdraw(std::shared_ptr<QVWithdraw> withdraw) {
  withdraw_ = std::move(withdraw);
  deposit_.reset();
  if (!withdraw_) return;
  fill(withdraw_->rmb_total_amount.value_or(0),
       withdraw_->payment_type ? QStringLiteral("rec_bank_logo_%1").arg(*withdraw_->payment_type)
                               : QString(),
       withdraw_->payment_type_name, withdraw_->status_name, withdraw_->time);
}

void QVPayRecordCell::fill(double yuan, const QString& image, const std::optional<QString>& name,
                           const std::optional<QString>& state,
                           const std::optional<QString>& time) {
  rmb_->setText(formatFixed(yuan, 2) + QStringLiteral(" ¥"));
  // An empty name sets an empty image, which removes the picture of a reused cell's former row.
  image_->setImage(image.isEmpty() ? gfx::Image() : gfx::Image::named(image));
  name_->setText(name.value_or(QString()));
  state_->setText(state.value_or(QString()));
  time_->setText(QVFundsTime::localText(time));
  setNeedsLayout();
}

void QVPayRecordCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF area = contentView()->bounds();
  const double width = area.width();
  image_->setFrame(QRectF(kSide, 22, kImageSize, kImageSize));
  // The texts start at 15 + 44 + 12 = 71.
  const double textLeft = image_->frame().right() + 12;
  // The width is capped even if the measured size comes out wider than the limit.
  const auto place = [](ui::Label& label, double left, double top, double maxWidth) {
    const QSizeF size = label.sizeThatFits(QSizeF(maxWidth, 100));
    label.setFrame(QRectF(left, top, std::min(size.width(), maxWidth), size.height()));
  };
  // In a content view 375 points wide the amount and the name get at most 375 - 71 - 100 = 204
  // points, so both end by 275.
  place(*rmb_, textLeft, 20, width - textLeft - 100);
  // Hangs from the amount's bottom edge, so the amount must be placed first.
  place(*name_, textLeft, rmb_->frame().bottom() + 6, width - textLeft - 100);
  const QSizeF state = state_->sizeThatFits(QSizeF(100, 100));
  // The left edge is worked out from the text's width so that the right edge stays 15 points in.
  state_->setFrame(QRectF(width - kSide - state.width(), 24, state.width(), state.height()));
  // At the row height of 121.5 the time starts at 87.5.
  place(*time_, kSide, area.height() - 16 - 18, width - 2 * kSide);
  tapArea_->setFrame(area);
}
