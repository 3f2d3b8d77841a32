/*
 * Links a price field, a percent field and a switch around one side of a SubscribePrice record. An
 * edit enters numChange(), which works out the other field from the model's current price, tests
 * the price with accepts() and, if it passes, writes it into the record. A stored record comes in
 * through setSubscribe(), and a tap on the switch goes to changeSwitchState(). Set the side and
 * the model before the record, because they decide which price, percent and precision
 * setSubscribe() shows.
 */
#include "app/market/QVRemindSettingView.h"

#include <QRegularExpression>
#include <cmath>

#include "app/api/QVProduct.h"
#include "app/api/SubscribePrice.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/switch.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/text/text_field.h"

namespace {

const QString kGrey = QStringLiteral("#cccccc");

std::shared_ptr<ui::TextField> makeField(const std::shared_ptr<ui::View>& rightView) {
  auto field = ui::View::create<ui::TextField>();
  field->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  field->setFont(gfx::Font::system(17));
  field->setTextAlignment(gfx::TextAlignment::Right);
  field->setKeyboardType(ui::KeyboardType::DecimalPad);
  field->layer().setBorderWidth(0.5);
  field->layer().setBorderColor(QVTool::colorWithHexString(kGrey));
  field->layer().setCornerRadius(5);
  field->setRightView(rightView);
  field->setRightViewMode(ui::TextFieldViewMode::Always);
  return field;
}

std::shared_ptr<ui::Label> rightLabel(const QString& text) {
  auto label = ui::View::create<ui::Label>(QRectF(0, 0, 39, 15));
  label->setText(text);
  label->setTextColor(QVTool::redColor());
  label->setFont(gfx::Font::system(14));
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setBackgroundColor(Qt::transparent);
  return label;
}

// Scale relative to a screen 375 points wide: 1 at that width, about 0.85 at 320.
double screenScale() {
  return rt::Device::current().screenSize().width() / 375;
}

}  // namespace

double QVRemindSettingView::valueOf(const QString& text) {
  // Digits may stand on either side of the point, so "5." reads as 5 and ".5" as 0.5, while "1,5"
  // and "1e3" do not match and read as 0.
  static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
  if (!number.match(text).hasMatch()) return 0;
  const double value = text.trimmed().toDouble();
  // A run of digits too long for a double becomes infinite and is turned into 0 here, so the
  // callers' arithmetic starts from a finite number.
  return std::isfinite(value) ? value : 0;
}

void QVRemindSettingView::initialize() {
  // An empty record from the start lets storedPrice() and numChange() dereference subscribe_
  // before a record has been loaded.
  subscribe_ = std::make_shared<SubscribePrice>();
  frameLines_ = ui::View::create<ui::View>();
  frameLines_->setBackgroundColor(Qt::transparent);
  frameLines_->layer().setBorderWidth(0.5);
  frameLines_->layer().setBorderColor(QVTool::colorWithHexString(kGrey));
  addSubview(frameLines_);

  // The loop runs over the addresses of the members, so the new labels are stored in the members
  // themselves.
  for (auto* label : {&priceLabel_, &percentageLabel_}) {
    *label = ui::View::create<ui::Label>();
    (*label)->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
    (*label)->setBackgroundColor(Qt::transparent);
    (*label)->setFont(gfx::Font::system(16 * screenScale()));
    addSubview(*label);
  }
  priceTextField_ = makeField(rightLabel(QString()));
  percentageTextField_ = makeField(rightLabel(QStringLiteral("%")));
  for (const auto& field : {priceTextField_, percentageTextField_}) {
    QVBind::control(*field, ui::ControlEvent::EditingChanged, this,
                    &QVRemindSettingView::numChange);
    addSubview(field);
  }

  remindSwitch_ = ui::View::create<ui::Switch>();
  remindSwitch_->setBackgroundColor(Qt::transparent);
  remindSwitch_->setTransform(ui::AffineTransform::makeScale(screenScale(), screenScale()));
  QVBind::control(*remindSwitch_, ui::ControlEvent::TouchUpInside, this,
                  &QVRemindSettingView::changeSwitchState);
  addSubview(remindSwitch_);
  // Comes after the labels are made, because it writes the caption into both of them.
  setRemindType(kRise);
}

void QVRemindSettingView::setRemindType(int type) {
  remindType_ = type;
  const QString caption =
      type == kRise ? QStringLiteral("报价上涨达到") : QStringLiteral("报价下跌达到");
  priceLabel_->setText(caption);
  percentageLabel_->setText(caption);
  setNeedsLayout();
}

void QVRemindSettingView::layoutSubviews() {
  const double w = bounds().width();
  const double h = bounds().height();
  const double s = screenScale();
  // One point wider on both sides, which puts the left and right borders outside the bounds and
  // leaves the top and bottom lines.
  frameLines_->setFrame(QRectF(-1, 0, w + 2, h));

  priceLabel_->sizeToFit();
  percentageLabel_->sizeToFit();
  // Both labels carry the same caption in the same font, so the size of one serves for both.
  const QSizeF caption = priceLabel_->frame().size();
  priceLabel_->setFrame(QRectF(QPointF(20 * s, 29), caption));
  percentageLabel_->setFrame(QRectF(QPointF(20 * s, h - 29 - caption.height()), caption));
  for (const auto& [label, field] : {std::pair{priceLabel_, priceTextField_},
                                     std::pair{percentageLabel_, percentageTextField_}}) {
    const QRectF anchor = label->frame();
    // Centres the 39-point field on its label: with the label's centre at y 40 the field starts at
    // 20.5.
    field->setFrame(QRectF(anchor.right() + 18 * s, anchor.center().y() - 39.0 / 2, 160 * s, 39));
  }
  const QRectF switchFrame = remindSwitch_->frame();
  remindSwitch_->setCenter(QPointF(w - 15 * s - switchFrame.width() / 2, h / 2));
}

// Returns 0 when the model, the product or its price is missing or the price is not finite.
// Callers test for a value above 0 before they use a result that was divided by it.
double QVRemindSettingView::currentPrice() const {
  const auto& product = model_ ? model_->product : nullptr;
  const double price = product ? product->current_price.value_or(0) : 0;
  return std::isfinite(price) ? price : 0;
}

int QVRemindSettingView::precision() const {
  const auto& product = model_ ? model_->product : nullptr;
  return product ? product->precision.value_or(0) : 0;
}

bool QVRemindSettingView::isOn() const {
  return remindSwitch_->isOn();
}

std::optional<double> QVRemindSettingView::storedPrice() const {
  // The side chosen by setRemindType() picks the record's field, so two views with different sides
  // can share one record.
  return remindType_ == kRise ? subscribe_->greater_than_price : subscribe_->less_than_price;
}

void QVRemindSettingView::setSubscribe(std::shared_ptr<SubscribePrice> record) {
  if (!record) {
    subscribe_ = std::make_shared<SubscribePrice>();
    return;
  }
  subscribe_ = std::move(record);
  const std::optional<double> price = storedPrice();
  // A record without a price for this side is kept for later edits, while the fields and the
  // switch stay as they are.
  if (!price) return;
  const double current = currentPrice();
  priceTextField_->setText(QVTool::getRoundFloat(*price, precision()));
  // The percent is the distance from the current price in this side's direction: at a current
  // price of 20, a rise to 22 and a fall to 18 both give 10. At 0 the floating-point division has
  // no usable result, and the next line replaces it with empty text.
  const double percent = remindType_ == kRise ? (*price - current) / current * 100
                                              : (current - *price) / current * 100;
  percentageTextField_->setText(current > 0 ? QVTool::getRoundFloat(percent, 2) : QString());
  remindSwitch_->setOn(true, true);
}

bool QVRemindSettingView::accepts(double price) const {
  const double current = currentPrice();
  if (current <= 0) return false;
  if (remindType_ == kRise) return current <= price && price <= 1.5 * current;
  return 0 < price && price <= current;
}

void QVRemindSettingView::numChange(ui::Control& control) {
  // The cast holds because initialize() binds this handler to the two text fields and to nothing
  // else.
  auto& edited = static_cast<ui::TextField&>(control);
  if (edited.text().isEmpty()) {
    priceTextField_->setText(QString());
    percentageTextField_->setText(QString());
    remindSwitch_->setOn(false, true);
    return;
  }
  const double current = currentPrice();
  const bool rise = remindType_ == kRise;
  if (&edited == priceTextField_.get()) {
    const double price = valueOf(edited.text());
    const double percent = rise ? (price / current - 1) * 100 : (1 - price / current) * 100;
    percentageTextField_->setText(current > 0 ? QVTool::getRoundFloat(percent, 2) : QString());
  } else {
    const double percent = valueOf(edited.text());
    // The reverse of the percent formula: with a current price of 20, typing 10 gives 22 on the
    // rise side and 18 on the fall side.
    const double price = rise ? (100 + percent) * current / 100 : (100 - percent) * current / 100;
    priceTextField_->setText(current > 0 ? QVTool::getRoundFloat(price, precision()) : QString());
  }

  // Read back from the price field whichever field was edited, so the price tested and stored is
  // the one displayed. At a current price of 3.33 and precision 2, a rise of 10 percent is 3.663,
  // shown and stored as 3.66. Without a current price, typing a percent leaves this field empty,
  // which reads as 0 and is refused.
  const double price = valueOf(priceTextField_->text());
  if (accepts(price)) {
    remindSwitch_->setOn(true, true);
    claerWarning();
    (rise ? subscribe_->greater_than_price : subscribe_->less_than_price) = price;
  } else {
    remindSwitch_->setOn(false, true);
    showWarning();
  }
}

// The first failing test supplies the message. Without a current price both sides refuse whatever
// was entered: on the rise side 0 fails the first test and 5 fails the second, since 1.5 times 0
// is 0.
QString QVRemindSettingView::refusalOf(double price) const {
  const double current = currentPrice();
  if (remindType_ == kRise) {
    if (price <= current) return QStringLiteral("价格上限应大于当前价!");
    if (price > 1.5 * current) return QStringLiteral("价格上限远离当前价!");
    return {};
  }
  if (price > current) return QStringLiteral("价格下限应小于当前价!");
  if (price <= 0) return QStringLiteral("价格下限应大于0!");
  return {};
}

void QVRemindSettingView::changeSwitchState() {
  // The switch has already changed when this runs, so an off state means the user has just turned
  // it off. The record keeps its price; the controller leaves the side out because isOn() is
  // false.
  if (!remindSwitch_->isOn()) {
    priceTextField_->setText(QString());
    percentageTextField_->setText(QString());
    remindSwitch_->setOn(false, false);
    priceTextField_->resignFirstResponder();
    percentageTextField_->resignFirstResponder();
    claerWarning();
    return;
  }
  if (priceTextField_->text().isEmpty() && percentageTextField_->text().isEmpty()) {
    QVHUD::showErrorWithStatus(remindType_ == kRise ? QStringLiteral("请设置价格上限")
                                                    : QStringLiteral("请设置价格下限"));
    remindSwitch_->setOn(false, false);
    return;
  }
  // Nothing is written to the record here; an accepted price was stored by numChange() while it
  // was typed.
  const QString refusal = refusalOf(valueOf(priceTextField_->text()));
  if (!refusal.isEmpty()) {
    QVHUD::showErrorWithStatus(refusal);
    // Puts the switch back, so a refused price does not count as a switched-on side when the alert
    // is submitted.
    remindSwitch_->setOn(false, false);
  }
}

void QVRemindSettingView::claerWarning() {
  warning_ = false;
  for (const auto& field : {priceTextField_, percentageTextField_})
    field->layer().setBorderColor(QVTool::colorWithHexString(kGrey));
}

void QVRemindSettingView::showWarning() {
  warning_ = true;
  for (const auto& field : {priceTextField_, percentageTextField_})
    field->layer().setBorderColor(QVTool::redColor());
}
