/*
 * Keeps three text fields in step by way of the price. An edit reaches numChange, which works out
 * the price first when the percentage or amount was typed, writes it, and derives the remaining
 * field from that written text. sign(), writePercentFor and writeAmountFor all read averPrice_ and
 * num_, so both belong in place before an edit; setAverPrice only stores and rewrites no field.
 * The fields are created in initialize, which must have run before clear, numChange or a setNum
 * with a non-zero count.
 */
#include "app/trading/QVSurplusView.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "app/core/FixedDecimals.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

constexpr double kFieldHeight = 35;
constexpr double kGap = 12;
constexpr double kLeft = 16;

// A zero is written without a sign, whichever way it was reached.
QString fiveDecimals(double value) {
  // Adding +0.0 turns −0.0 into +0.0 and leaves other values as they are.
  return formatFixed(value + 0.0, 5);
}

}  // namespace

QVSurplusView::QVSurplusView(int cancelledType, QString currencySignStr)
    : cancelledType_(cancelledType), currencySignStr_(std::move(currencySignStr)) {}

QVSurplusView::~QVSurplusView() = default;

double QVSurplusView::leadingNumber(const QString& text) {
  // Read in the C locale whatever the program's: a sign, digits and one decimal point.
  static const QRegularExpression kLeading(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
  // The match stops at the first character that doesn't fit: "12.5abc" gives 12.5, "1,234" gives 1
  // and "1e5" gives 1, as exponents are not read. A lone "." or "-" has no digit and gives 0.
  const QRegularExpressionMatch match = kLeading.match(text);
  if (!match.hasMatch()) return 0;
  bool ok = false;
  const double value = QLocale::c().toDouble(match.captured(0).trimmed(), &ok);
  // A run of digits too large for a double counts as 0, so infinity never enters the conversions.
  return ok && std::isfinite(value) ? value : 0;
}

std::shared_ptr<ui::TextField> QVSurplusView::makeField(const QString& placeholder,
                                                        const QString& unit) {
  auto field = ui::View::create<ui::TextField>();
  field->setBackgroundColor(Qt::transparent);
  field->setTextAlignment(gfx::TextAlignment::Center);
  field->setFont(gfx::Font::system(13));
  field->layer().setBorderWidth(0.5);
  field->layer().setBorderColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  field->setKeyboardType(ui::KeyboardType::DecimalPad);
  field->setPlaceholder(placeholder);
  // shared_from_this() needs an owning shared_ptr, which is why the fields are built from
  // initialize and not from the constructor.
  field->setDelegate(std::dynamic_pointer_cast<QVSurplusView>(shared_from_this()));
  auto unitLabel = ui::View::create<ui::Label>(QRectF(0, 0, 15, 15));
  unitLabel->setText(unit);
  unitLabel->setFont(gfx::Font::system(14));
  unitLabel->setTextColor(cancelledType_ == kStopProfit ? QVTool::redColor()
                                                        : QVTool::greenColor());
  field->setRightView(unitLabel);
  field->setRightViewMode(ui::TextFieldViewMode::Always);
  addSubview(field);
  QVBind::control(*field, ui::ControlEvent::EditingChanged, this, &QVSurplusView::numChange);
  return field;
}

void QVSurplusView::initialize() {
  ui::View::initialize();
  const bool profit = cancelledType_ == kStopProfit;
  sinceTextField_ = makeField(QStringLiteral("自定价"), QString());
  // The price has no unit, so the empty label makeField attached is taken off again.
  sinceTextField_->setRightView(nullptr);
  percentageTextField_ =
      makeField(profit ? QStringLiteral("止盈") : QStringLiteral("止损"), QStringLiteral("% "));
  amountTextField_ =
      makeField(profit ? QStringLiteral("止盈金额") : QStringLiteral("止损金额"), QString());
  // Leaving the percentage field converts once more from its text, with the average price and
  // count of that moment. If it is left empty, numChange clears all three fields.
  QVBind::control(*percentageTextField_, ui::ControlEvent::EditingDidEnd, this,
                  &QVSurplusView::numChange);
}

void QVSurplusView::layoutSubviews() {
  ui::View::layoutSubviews();
  // The width comes from the screen and the height from the view's own bounds. A 375-wide screen
  // gives (375 − 61) ÷ 3 ≈ 104.67, so the fields start at 16, 132.67 and 249.33.
  const double width = (rt::Device::current().screenSize().width() - 61) / 3;
  const double top = (bounds().height() - kFieldHeight) / 2;
  double x = kLeft;
  for (const auto& field : {sinceTextField_, percentageTextField_, amountTextField_}) {
    field->setFrame(QRectF(x, top, width, kFieldHeight));
    x += width + kGap;
  }
}

// Makes a price on the expected side of the average read as a positive figure. For a short of 100
// at 50 with a stop-profit at 45, the sign is −1, the percentage −(45 − 50) ÷ 50 × 100 = 10 and
// the amount 500.
double QVSurplusView::sign() const {
  if (num_ == 0) return 0;
  const bool longHolding = num_ > 0;
  const bool profit = cancelledType_ == kStopProfit;
  return longHolding == profit ? 1 : -1;
}

void QVSurplusView::writePercentFor(double price) {
  // Without a usable average there is nothing to divide by. The empty text also makes setNum
  // return before it touches the amount.
  if (averPrice_ == 0 || std::isnan(averPrice_)) {
    percentageTextField_->setText(QString());
    return;
  }
  percentageTextField_->setText(fiveDecimals(sign() * (price - averPrice_) / averPrice_ * 100));
}

void QVSurplusView::writeAmountFor(double price) {
  amountTextField_->setText(
      fiveDecimals(sign() * (price - averPrice_) * std::fabs(static_cast<double>(num_))));
}

void QVSurplusView::storePrice(const QString& text) {
  if (cancelledType_ == kStopLoss)
    stopLossPrice_ = text;
  else
    stopSurpusPrice_ = text;
}

void QVSurplusView::clear() {
  for (const auto& each : {sinceTextField_, percentageTextField_, amountTextField_})
    each->setText(QString());
  // The stored text becomes an empty string, not an empty optional; the optional lacks a value
  // only until the first store.
  storePrice(QString());
}

void QVSurplusView::numChange(ui::Control& changed) {
  auto* field = dynamic_cast<ui::TextField*>(&changed);
  // This check comes before the count check, so emptying works with a zero count too, and it
  // returns without running changeBlock_.
  if (field && field->text().isEmpty()) {
    clear();
    return;
  }
  // A zero count would divide by zero in the amount branch. The typed texts then stay as they are,
  // and the price text is still stored below.
  if (num_ != 0 && field) {
    const double value = leadingNumber(field->text());
    if (field == sinceTextField_.get()) {
      writePercentFor(value);
      writeAmountFor(value);
    } else if (field == percentageTextField_.get()) {
      // For a long of 10 at 200 with a stop-loss, typing 5 gives 200 × (1 − 0.05) = 190, and then
      // an amount of −(190 − 200) × 10 = 100.
      sinceTextField_->setText(fiveDecimals(averPrice_ * (1 + sign() * value / 100)));
      writeAmountFor(leadingNumber(sinceTextField_->text()));
    } else if (field == amountTextField_.get()) {
      sinceTextField_->setText(
          fiveDecimals(averPrice_ + sign() * value / std::fabs(static_cast<double>(num_))));
      // Reading the written price back makes the percentage match what is shown. A long of 7 at 3
      // with a profit of 10 writes 4.42857, hence 47.61900; the unrounded price would give
      // 47.61905.
      writePercentFor(leadingNumber(sinceTextField_->text()));
    }
  }
  // The block runs before the new text is stored, so stopLossPrice() read inside it still gives
  // the earlier text.
  if (cancelledType_ == kStopLoss && changeBlock_) changeBlock_();
  storePrice(sinceTextField_->text());
}

void QVSurplusView::setNum(qint64 num) {
  num_ = num;
  // A partly filled editor is left alone. The count is stored first because writeAmountFor reads
  // it from num_.
  if (num_ == 0 || sinceTextField_->text().isEmpty() || percentageTextField_->text().isEmpty() ||
      amountTextField_->text().isEmpty())
    return;
  writeAmountFor(leadingNumber(sinceTextField_->text()));
}

void QVSurplusView::textFieldDidBeginEditing(ui::TextField&) {
  if (cancelledType_ == kStopLoss && changeBlock_) changeBlock_();
}
