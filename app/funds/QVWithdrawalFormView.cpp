/*
 * Builds the withdrawal form once and places it again on each layout pass. initialize() creates
 * the views and fills three lists, tips_, rowLabels_ and rowValues_; layoutSubviews() walks them
 * from the top down, so the order of creation is the order on screen. A caption and its value
 * belong together only by sharing an index. The inputs start disabled, and nothing here enables
 * them or reads what is typed: that is left to the users of the accessors.
 */
#include "app/funds/QVWithdrawalFormView.h"

#include "app/core/NSAttributedStringHelp.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIButtonBackground.h"
#include "app/core/widgets/UIImagehelp.h"
#include "app/core/widgets/UILabelDollar.h"
#include "app/funds/QVDepositWithDrawalTopLabel.h"
#include "app/funds/QVFundsSettings.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/text/text_field.h"

namespace {

constexpr double kHeaderSide = 20;
constexpr double kHeaderTop = 9;
constexpr double kTipSide = 10;
constexpr double kValueGap = 13;
constexpr double kConfirmHeight = 49;

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QLatin1String(text));
}

gfx::TextAttributes runOf(bool bold, const QColor& colour) {
  gfx::TextAttributes run;
  run.font = bold ? gfx::Font::bold(13) : gfx::Font::system(13);
  run.foregroundColor = colour;
  return run;
}

}  // namespace

// Heights are compared exactly, so one in between, such as 600, gets the last set and not the
// nearest. layoutSubviews() uses the first three values; pickerHeight plays no part in this view's
// own layout.
QVWithdrawalMetrics QVWithdrawalMetrics::forScreenHeight(double height) {
  if (height == 480) return {340, 170, 20, 320};
  if (height == 568) return {250, 170, 20, 380};
  if (height == 736) return {80, 145, 50.5, 500};
  return {130, 140, 50.5, 440};
}

// Each addFieldLabel() must be followed by exactly one push to rowValues_. A missing or extra push
// would shift every later caption against its value, and layoutSubviews() indexes rowLabels_ by
// the position in rowValues_.
void QVWithdrawalFormView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  topLabel_ = ui::View::create<QVDepositWithDrawalTopLabel>();
  topLabel_->setText(QStringLiteral("取款"));
  addSubview(topLabel_);

  scroll_ = ui::View::create<ui::ScrollView>();
  scroll_->setShowsVerticalScrollIndicator(false);
  addSubview(scroll_);
  // The scroll view's single child: everything that scrolls goes in here, and its size becomes the
  // content size.
  content_ = ui::View::create<ui::View>();
  scroll_->addSubview(content_);

  header_ = ui::View::create<ui::ImageView>(
      UIImagehelp::resizebleWithImage(QStringLiteral("deposit_background")));
  content_->addSubview(header_);
  // Kept apart from the other tips because setRateText() rewrites it; the placeholder stays until
  // then.
  rateLabel_ = addTipLabel({QStringLiteral("当前汇率 : "), QStringLiteral("加载中...")},
                           {true, false}, Qt::black);
  addTipLabel({QStringLiteral("注意事项 : "),
               QStringLiteral("我们只接受您的真实姓名下的银行卡取款，最小取款金额$100。取款后，"
                              "赠金会清零，再次充值可以获得新的赠金。")},
              {true, false}, Qt::black);
  addTipLabel(
      {QStringLiteral("手续费 : "),
       QStringLiteral("100-199.99美元收取 5美元;200-499.99美元收取10美元;500美元及以上收取25美元")},
      {true, false}, Qt::black);
  // Must remain the last tip added, since hotLineTip() returns tips_.back().
  const auto hotLine = addTipLabel(
      {QStringLiteral("如果您有疑问,请联系客服或拨打电话") + QVFundsSettings::hotLine()}, {false},
      hex("#1c85d7"));
  // Lets the label receive touches; no action is attached here.
  hotLine->setUserInteractionEnabled(true);

  addFieldLabel(QStringLiteral("收款人姓名  :"));
  trueName_ = addTextFieldWithRightView(nullptr, true);
  trueName_->setEnabled(false);
  rowValues_.push_back(trueName_);

  addFieldLabel(QStringLiteral("账户余额  :"));
  remainder_ = ui::View::create<ui::Label>();
  remainder_->setFont(gfx::Font::system(12));
  remainder_->setText(QStringLiteral("加载中..."));
  content_->addSubview(remainder_);
  rowValues_.push_back(remainder_);

  addFieldLabel(QStringLiteral("取款金额($)  :"));
  drawSum_ = addTextFieldWithRightView(UILabelDollar::creatDollarLabel(), false);
  drawSum_->setKeyboardType(ui::KeyboardType::DecimalPad);
  // White like an editable field, yet disabled until a user of drawSumField() enables it.
  drawSum_->setEnabled(false);
  rowValues_.push_back(drawSum_);

  addFieldLabel(QStringLiteral("手续费($)  :"));
  poundage_ = addTextFieldWithRightView(UILabelDollar::creatDollarLabel(), true);
  poundage_->setKeyboardType(ui::KeyboardType::DecimalPad);
  poundage_->setEnabled(false);
  poundage_->setText(QStringLiteral("0.00"));
  rowValues_.push_back(poundage_);

  addFieldLabel(QStringLiteral("现汇卖出价  :"));
  rate_ = addTextFieldWithRightView(nullptr, true);
  rate_->setKeyboardType(ui::KeyboardType::DecimalPad);
  rate_->setEnabled(false);
  rowValues_.push_back(rate_);

  addFieldLabel(QStringLiteral("到账金额(￥)  :"));
  total_ = addTextFieldWithRightView(nullptr, true);
  total_->setKeyboardType(ui::KeyboardType::DecimalPad);
  total_->setEnabled(false);
  total_->setText(QStringLiteral("0.00"));
  rowValues_.push_back(total_);

  addFieldLabel(QStringLiteral("收款银行  :"));
  bankBox_ = ui::View::create<ui::View>();
  bankBox_->setBackgroundColor(hex("#ededed"));
  bankBox_->layer().setCornerRadius(2.5);
  bankBox_->layer().setBorderWidth(0.5);
  bankBox_->layer().setBorderColor(hex("#cdcdcd"));
  bankBox_->setClipsToBounds(true);
  // A plain view has no enabled state, so switching off interaction is what keeps the box from
  // being tapped at first.
  bankBox_->setUserInteractionEnabled(false);
  bankArrow_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("down_dark")));
  bankBox_->addSubview(bankArrow_);
  bankLabel_ = ui::View::create<ui::Label>();
  bankLabel_->setFont(gfx::Font::system(12));
  bankLabel_->setText(QStringLiteral("请选择收款银行"));
  bankBox_->addSubview(bankLabel_);
  content_->addSubview(bankBox_);
  rowValues_.push_back(bankBox_);

  addFieldLabel(QStringLiteral("银行卡号  :"));
  bankNumber_ = addTextFieldWithRightView(nullptr, false);
  // A card number needs digits only, so this pad has no decimal separator, unlike the one for the
  // amount.
  bankNumber_->setKeyboardType(ui::KeyboardType::NumberPad);
  bankNumber_->setEnabled(false);
  rowValues_.push_back(bankNumber_);

  confirm_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  confirm_->setTitle(QStringLiteral("确认收款"), ui::ControlState::Normal);
  UIButtonBackground::setupBackground(*confirm_);
  confirm_->setEnabled(false);
  content_->addSubview(confirm_);
}

// `texts` and `bold` run in parallel, one flag for each piece of text, and must have the same
// length. The tip gets no frame here; its height depends on the width and is measured in
// layoutSubviews().
std::shared_ptr<ui::Label> QVWithdrawalFormView::addTipLabel(const QStringList& texts,
                                                             const std::vector<bool>& bold,
                                                             const QColor& colour) {
  std::vector<gfx::TextAttributes> runs;
  for (const bool isBold : bold)
    runs.push_back(runOf(isBold, colour));
  auto tip = ui::View::create<ui::Label>();
  // Zero means no limit on lines, so long tips wrap instead of being cut off.
  tip->setNumberOfLines(0);
  tip->setAttributedText(NSAttributedStringHelp::attrTextFromStrs(texts, runs));
  content_->addSubview(tip);
  tips_.push_back(tip);
  return tip;
}

// Replaces the whole attributed text, which is why the bold caption is built again along with the
// rate.
void QVWithdrawalFormView::setRateText(const QString& rate) {
  rateLabel_->setAttributedText(NSAttributedStringHelp::attrTextFromStrs(
      {QStringLiteral("当前汇率 : "), rate}, {runOf(true, Qt::black), runOf(false, Qt::black)}));
  // A longer or shorter rate can change the number of lines, and the tips below have to move with
  // it.
  setNeedsLayout();
}

// Right alignment makes the captions end on one line next to the values, whatever their length.
std::shared_ptr<ui::Label> QVWithdrawalFormView::addFieldLabel(const QString& text) {
  auto label = ui::View::create<ui::Label>();
  label->setFont(gfx::Font::system(13));
  label->setTextAlignment(gfx::TextAlignment::Right);
  label->setText(text);
  content_->addSubview(label);
  rowLabels_.push_back(label);
  return label;
}

// `grey` picks the background only; it does not disable the field, so callers do that themselves.
// A null `rightView` leaves the right side free. The caller also has to push the field to
// rowValues_, or it never gets a frame.
std::shared_ptr<ui::TextField> QVWithdrawalFormView::addTextFieldWithRightView(
    std::shared_ptr<ui::View> rightView, bool grey) {
  auto field = ui::View::create<ui::TextField>();
  field->setFont(gfx::Font::system(12));
  field->setBorderStyle(ui::TextBorderStyle::None);
  field->layer().setCornerRadius(2.5);
  field->layer().setBorderWidth(0.5);
  field->layer().setBorderColor(hex("#cdcdcd"));
  field->setClipsToBounds(true);
  field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  // An empty view 5 points wide serves as the left padding of the text.
  field->setLeftView(ui::View::create<ui::View>(QRectF(0, 0, 5, 10)));
  field->setLeftViewMode(ui::TextFieldViewMode::Always);
  if (rightView) {
    field->setRightView(std::move(rightView));
    field->setRightViewMode(ui::TextFieldViewMode::Always);
  }
  field->setInputAccessoryView(ui::View::create<ui::View>());
  field->setBackgroundColor(grey ? hex("#ededed") : Qt::white);
  content_->addSubview(field);
  return field;
}

std::vector<std::shared_ptr<ui::TextField>> QVWithdrawalFormView::textFields() const {
  return {trueName_, drawSum_, poundage_, rate_, total_, bankNumber_};
}

// Works from the top down, each frame resting on the one before, so the order of the steps
// matters. The tips are siblings of the header picture, not its children, hence the header's
// origin in their frames.
void QVWithdrawalFormView::layoutSubviews() {
  const QRectF area = bounds();
  const double width = area.width();
  const QVWithdrawalMetrics metrics =
      QVWithdrawalMetrics::forScreenHeight(rt::Device::current().screenSize().height());
  topLabel_->setFrame(QRectF(0, kStripTop, width, kStripHeight));
  const double scrollTop = kStripTop + kStripHeight;
  scroll_->setFrame(QRectF(0, scrollTop, width, area.height() - scrollTop));
  // The content is taller than the visible part by contentExtra, which is therefore the scrolling
  // distance. A view 736 points high on a screen of that height gives 736 - 113 + 80 = 703.
  const double contentHeight = area.height() - scrollTop + metrics.contentExtra;
  content_->setFrame(QRectF(0, 0, width, contentHeight));
  scroll_->setContentSize(QSizeF(width, contentHeight));

  header_->setFrame(QRectF(kHeaderSide, kHeaderTop, width - 2 * kHeaderSide, metrics.headerHeight));
  // A view 320 points wide has a header of 280 and tips of 260.
  const double tipWidth = header_->frame().width() - 2 * kTipSide;
  double tipTop = header_->frame().top() + 10;
  for (const auto& tip : tips_) {
    // 10000 stands for unlimited height, so the tip reports what its wrapped text needs at this
    // width.
    const double height = tip->sizeThatFits(QSizeF(tipWidth, 10000)).height();
    tip->setFrame(QRectF(header_->frame().left() + kTipSide, tipTop, tipWidth, height));
    tipTop = tip->frame().bottom() + 5;
  }

  // The first caption alone sets the column's right edge. A wider one still ends there and grows
  // to the left into the inset, because the label frames start at 0.
  const double labelRight =
      metrics.rowLabelInset + rowLabels_.front()->sizeThatFits(QSizeF(10000, 100)).width();
  const double valueLeft = labelRight + kValueGap;
  // Rows start from the header's fixed height, not from the last tip, so a change in the tips
  // never moves them. With a header of 170 the first row is at 9 + 170 + 30 = 209.
  double rowTop = header_->frame().bottom() + 30;
  for (std::size_t i = 0; i < rowValues_.size(); ++i) {
    const auto& value = rowValues_[i];
    // The first row has no gap above it; the two bank rows stand a little further apart. From 209,
    // the second row is at 209 + 35.5 + 18 = 262.5.
    if (i > 0) rowTop += value == bankBox_ || value == bankNumber_ ? 23 : 18;
    // The balance is a bare label without the fields' left padding; moving it by 5 and narrowing
    // it by 5 lines up its text and keeps the right edge.
    if (value == remainder_)
      value->setFrame(QRectF(valueLeft + 5, rowTop, kFieldWidth - 5, kFieldHeight));
    else
      value->setFrame(QRectF(valueLeft, rowTop, kFieldWidth, kFieldHeight));
    const auto& label = rowLabels_[i];
    const double labelHeight = label->sizeThatFits(QSizeF(10000, 100)).height();
    label->setFrame(QRectF(0, rowTop + (kFieldHeight - labelHeight) / 2, labelRight, labelHeight));
    rowTop = value->frame().bottom();
  }
  // Both frames are in the bank box's own coordinates. The arrow starts at 195 - 19 = 176 and the
  // text ends at 5 + 166 = 171, which leaves 5 points between them.
  bankArrow_->setFrame(QRectF(kFieldWidth - 6 - 13, (kFieldHeight - 10) / 2, 13, 10));
  bankLabel_->setFrame(QRectF(5, 0, kFieldWidth - 5 - 6 - 13 - 5, kFieldHeight));
  confirm_->setFrame(QRectF(15, bankNumber_->frame().bottom() + 43, width - 30, kConfirmHeight));
}
