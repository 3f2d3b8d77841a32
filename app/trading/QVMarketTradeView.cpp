/*
 * Builds an order-entry panel and keeps its estimated amount current. Typing and price ticks lead
 * either to estimateWithPrice or to cleanEtimateField: orderType_ "1" takes the live price,
 * otherwise the typed one counts. The kind buttons set orderType_ and swap the price field with
 * the funds label, which share one place. The validity menu opens only after the keyboard has
 * gone. The order buttons record the side and then tell the delegate, which has to be set for a
 * press to have any effect.
 */
#include "app/trading/QVMarketTradeView.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "app/api/QVPositions.h"
#include "app/api/QVProduct.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/ScreenScale.h"
#include "app/core/widgets/QVPopMenu.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/runtime/notification_center.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/keyboard.h"

namespace {

constexpr double kFieldWidth = 165;
constexpr double kFieldHeight = 39;
constexpr double kTopBarHeight = 44;

double s(double length) {
  return scaleByScreenWidth(length);
}

double screenWidth() {
  return rt::Device::current().screenSize().width();
}

QColor hairline() {
  return QVTool::colorWithHexString(QStringLiteral("#bbbbbb"));
}

// Two fields leave three equal gaps: on a screen 375 wide with a scale of 1, (375 − 330) / 3 = 15.
double fieldGap() {
  return (screenWidth() - 2 * s(kFieldWidth)) / 3;
}

}  // namespace

QVMarketTradeView::QVMarketTradeView(const QRectF& frame) : ui::View(frame) {}

QVMarketTradeView::~QVMarketTradeView() = default;

// The order is a contract with didSelectRow, which stores row 0 as "0" and row 1 as "1" in time_.
const QStringList& QVMarketTradeView::items() {
  static const QStringList kItems{QStringLiteral("当日有效"), QStringLiteral("撤销前有效")};
  return kItems;
}

void QVMarketTradeView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  // The order matters, as frames are taken from fields built earlier: type and estimate from the
  // amount field, price from type and estimate, sale from estimate, buy from price. selectKind
  // comes after them because it touches the kind buttons, the marker, the funds label and the
  // price field.
  addTopBar();
  addAmountField();
  addTypeField();
  addEstimateField();
  addPriceField();
  addSaleButton();
  addBuyButton();
  addDividers();
  selectKind(true);
  // showPopMenu may put its menu off until the keyboard has gone; this observer is what opens it
  // then.
  rt::NotificationCenter::defaultCenter().addObserver(
      weak_from_this(), ui::KeyboardNotification::DidHide, nullptr,
      [this](const rt::Notification&) { keyboardDidHide(); });
}

// --- Building

std::shared_ptr<ui::TextField> QVMarketTradeView::creatFieldWithPlaceHolder(
    const QString& placeholder) {
  auto field = ui::View::create<ui::TextField>();
  field->setFont(gfx::Font::system(s(16)));
  field->setBorderStyle(ui::TextBorderStyle::None);
  field->setTextAlignment(gfx::TextAlignment::Right);
  field->setInputAccessoryView(ui::View::create<ui::View>());
  // The field needs this view under its own type, hence the cast. shared_from_this requires a
  // shared_ptr owner, so fields cannot be made in the constructor.
  field->setDelegate(std::static_pointer_cast<QVMarketTradeView>(shared_from_this()));
  if (!placeholder.isEmpty()) {
    gfx::TextAttributes grey;
    grey.foregroundColor = QVTool::colorWithHexString(QStringLiteral("#999999"));
    field->setAttributedPlaceholder(gfx::AttributedString(placeholder, grey));
  }
  field->layer().setCornerRadius(4);
  field->layer().setBorderWidth(0.5);
  field->layer().setBorderColor(hairline());
  field->setClipsToBounds(true);
  // An empty spacer keeps the right-aligned text s(10) off the border. addTypeField puts its arrow
  // there instead.
  field->setRightView(ui::View::create<ui::View>(QRectF(0, 0, s(10), s(5))));
  field->setRightViewMode(ui::TextFieldViewMode::Always);
  // Added without a frame; each caller sets one.
  addSubview(field);
  return field;
}

void QVMarketTradeView::addTopBar() {
  const double width = screenWidth();
  auto bar = ui::View::create<ui::View>(QRectF(0, 0, width, s(kTopBarHeight)));
  bar->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f8fc")));
  addSubview(bar);
  // The second line is moved up by its own thickness, so it lies inside the bar.
  for (const double y : {0.0, s(kTopBarHeight) - 0.4}) {
    auto line = ui::View::create<ui::View>(QRectF(0, y, width, 0.4));
    line->setBackgroundColor(hairline());
    bar->addSubview(line);
  }
  auto kindButton = [&](const QString& title, double x) {
    auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(QVTool::colorWithHexString(QStringLiteral("#666666")),
                          ui::ControlState::Normal);
    // This colour shows through the selected state, which selectKind sets on exactly one of the
    // two buttons.
    button->setTitleColor(QVTool::redColor(), ui::ControlState::Selected);
    button->titleLabel()->setFont(gfx::Font::system(s(20)));
    button->setFrame(QRectF(x, 0, width / 2, s(kTopBarHeight)));
    bar->addSubview(button);
    return button;
  };
  immediateButton_ = kindButton(QStringLiteral("即时"), 0);
  delegationButton_ = kindButton(QStringLiteral("委托"), width / 2);
  QVBind::control(*immediateButton_, ui::ControlEvent::TouchUpInside, this,
                  &QVMarketTradeView::immediateButtonDidClick);
  QVBind::control(*delegationButton_, ui::ControlEvent::TouchUpInside, this,
                  &QVMarketTradeView::delegationButtonDidClick);
  // The x of 0 is provisional; selectKind centres the marker under the chosen button and keeps its
  // top and size.
  marker_ = ui::View::create<ui::View>(QRectF(0, s(kTopBarHeight) - s(3), s(159), s(3)));
  marker_->setBackgroundColor(QVTool::redColor());
  bar->addSubview(marker_);
}

void QVMarketTradeView::addAmountField() {
  amountField_ = creatFieldWithPlaceHolder(QStringLiteral("请输入数量"));
  // This only chooses the keyboard; matchAmount is what decides whether the text counts as a
  // quantity.
  amountField_->setKeyboardType(ui::KeyboardType::NumberPad);
  amountField_->setFrame(
      QRectF(fieldGap(), s(kTopBarHeight) + s(12), s(kFieldWidth), s(kFieldHeight)));
  QVBind::control(*amountField_, ui::ControlEvent::EditingChanged, this,
                  &QVMarketTradeView::userScanfAmount);
}

void QVMarketTradeView::addTypeField() {
  typeField_ = creatFieldWithPlaceHolder(QString());
  typeField_->setText(items()[0]);
  typeField_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  // The field only displays the choice. Touches go to the clear button laid over it with the same
  // frame, which opens the menu.
  typeField_->setUserInteractionEnabled(false);
  const gfx::Image arrow = gfx::Image::named(QStringLiteral("market_down"));
  auto arrowView = ui::View::create<ui::ImageView>(arrow);
  arrowView->setContentMode(ui::ContentMode::Center);
  arrowView->setFrame(QRectF(0, 0, arrow.size().width() + s(20), s(kFieldHeight)));
  typeField_->setRightView(arrowView);
  const QRectF frame(screenWidth() - fieldGap() - s(kFieldWidth), amountField_->frame().top(),
                     s(kFieldWidth), s(kFieldHeight));
  typeField_->setFrame(frame);
  // Added after the field so that it lies on top.
  typeTapArea_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  typeTapArea_->setBackgroundColor(Qt::transparent);
  typeTapArea_->setFrame(frame);
  addSubview(typeTapArea_);
  QVBind::control(*typeTapArea_, ui::ControlEvent::TouchUpInside, this,
                  &QVMarketTradeView::showPopMenu);
}

void QVMarketTradeView::addEstimateField() {
  estimateField_ = creatFieldWithPlaceHolder(QStringLiteral("估算金额:--"));
  estimateField_->setUserInteractionEnabled(false);
  // The border is clear while there is no figure; estimateWithPrice colours it and
  // cleanEtimateField clears it again.
  estimateField_->layer().setBorderColor(Qt::transparent);
  // The field shows its left view always; the tip inside it comes and goes.
  const gfx::Image tip = gfx::Image::named(QStringLiteral("close-trading-tip"));
  const QRectF tipFrame(0, 0, tip.size().width() + s(10), s(kFieldHeight));
  auto tipHolder = ui::View::create<ui::View>(tipFrame);
  tipImageView_ = ui::View::create<ui::ImageView>(tip);
  tipImageView_->setContentMode(ui::ContentMode::Center);
  tipImageView_->setFrame(tipFrame);
  tipImageView_->setHidden(true);
  tipHolder->addSubview(tipImageView_);
  estimateField_->setLeftView(tipHolder);
  estimateField_->setLeftViewMode(ui::TextFieldViewMode::Always);
  estimateField_->setFrame(QRectF(amountField_->frame().left(),
                                  amountField_->frame().bottom() + s(10), s(kFieldWidth),
                                  s(kFieldHeight)));
}

void QVMarketTradeView::addPriceField() {
  priceField_ = creatFieldWithPlaceHolder(QString());
  priceField_->setKeyboardType(ui::KeyboardType::DecimalPad);
  priceField_->setFrame(QRectF(typeField_->frame().left(), estimateField_->frame().top(),
                               s(kFieldWidth), s(kFieldHeight)));
  QVBind::control(*priceField_, ui::ControlEvent::EditingChanged, this,
                  &QVMarketTradeView::userScanfPrice);
  // Shares the price field's place; selectKind shows just one of the two.
  usableLabel_ = ui::View::create<ui::Label>();
  usableLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  usableLabel_->setFont(gfx::Font::system(s(16)));
  usableLabel_->setTextAlignment(gfx::TextAlignment::Right);
  usableLabel_->setAdjustsFontSizeToFitWidth(true);
  // Long amounts shrink to as little as 0.6 of the font size, from 16 to 9.6 at a scale of 1.
  usableLabel_->setMinimumScaleFactor(0.6);
  const QRectF price = priceField_->frame();
  // Narrower by s(10), which matches the spacer at the right of the fields, so the texts end on
  // the same line.
  usableLabel_->setFrame(QRectF(price.left(), price.top(), price.width() - s(10), price.height()));
  addSubview(usableLabel_);
}

void QVMarketTradeView::addSaleButton() {
  saleButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  saleButton_->setTitle(QStringLiteral("卖出"), ui::ControlState::Normal);
  saleButton_->setBackgroundColor(QVTool::greenColor());
  saleButton_->titleLabel()->setFont(gfx::Font::bold(s(23)));
  saleButton_->layer().setCornerRadius(5);
  saleButton_->setFrame(
      QRectF(s(12.5), estimateField_->frame().bottom() + s(13), s(160.5), s(45.5)));
  addSubview(saleButton_);
  QVBind::control(*saleButton_, ui::ControlEvent::TouchUpInside, this, &QVMarketTradeView::sale);
}

void QVMarketTradeView::addBuyButton() {
  buyButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  buyButton_->setTitle(QStringLiteral("买入"), ui::ControlState::Normal);
  buyButton_->setBackgroundColor(QVTool::redColor());
  buyButton_->titleLabel()->setFont(gfx::Font::bold(s(23)));
  buyButton_->layer().setCornerRadius(5);
  // Measured from the price field, whose top and height equal the estimate field's, so this button
  // is level with the sale button.
  buyButton_->setFrame(QRectF(screenWidth() - s(12.5) - s(160.5),
                              priceField_->frame().bottom() + s(13), s(160.5), s(45.5)));
  addSubview(buyButton_);
  QVBind::control(*buyButton_, ui::ControlEvent::TouchUpInside, this, &QVMarketTradeView::buy);
}

void QVMarketTradeView::addDividers() {
  // Uses the view's height at the time of initialize, and nothing here moves the line later, so
  // the final height has to be in the frame given at construction.
  auto line = ui::View::create<ui::View>(QRectF(0, frame().height() - 0.3, screenWidth(), 0.3));
  line->setBackgroundColor(hairline());
  addSubview(line);
}

// --- Snapshot and ticks

void QVMarketTradeView::setFinance(std::shared_ptr<QVPositions> finance) {
  // Free funds are the account value less the used margin: 1000 with 250.5 in use leaves 749.5.
  // Unless both are known the label is empty, since one alone would mislead.
  finance_ = std::move(finance);
  if (finance_ && finance_->account_value && finance_->used_margin)
    usableLabel_->setText(QStringLiteral("可用资金:$") +
                          formatFixed(*finance_->account_value - *finance_->used_margin, 2));
  else
    usableLabel_->setText(QString());
}

void QVMarketTradeView::setPushProduct(std::shared_ptr<QVPushProduct> tick) {
  // The tick is stored for every kind, because a later switch of kind reads it. Only kind "1" is
  // priced by ticks; a typed price must not be overridden by them.
  pushProduct_ = std::move(tick);
  if (orderType_ != QStringLiteral("1")) return;
  const auto price = livePrice();
  if (matchAmount() && price)
    estimateWithPrice(*price);
  else
    cleanEtimateField();
}

std::optional<double> QVMarketTradeView::livePrice() const {
  // Once a tick is stored it decides alone: if it carries no price the result is empty, without
  // going back to the product's snapshot.
  if (pushProduct_) return pushProduct_->price;
  return product_ ? product_->current_price : std::nullopt;
}

// --- Fields

QString QVMarketTradeView::amount() const {
  return amountField_->text();
}

QString QVMarketTradeView::delegate_price() const {
  return priceField_->text();
}

bool QVMarketTradeView::isEditing() const {
  return amountField_->isEditing() || priceField_->isEditing();
}

bool QVMarketTradeView::matchAmount() const {
  // The pattern also matches an empty text, hence the separate test below. "007" passes; "1.5" and
  // "-3" do not.
  static const QRegularExpression kDigits(QStringLiteral("^[0-9]*$"));
  const QString text = amount();
  return !text.isEmpty() && kDigits.match(text).hasMatch();
}

bool QVMarketTradeView::matchPrice() const {
  // "12" and "12.5" pass, "12." and ".5" do not, so the estimate goes blank while a decimal is
  // half typed and returns with the next digit.
  static const QRegularExpression kNumber(QStringLiteral("^\\d+(\\.\\d+)?$"));
  const QString text = delegate_price();
  return !text.isEmpty() && kNumber.match(text).hasMatch();
}

bool QVMarketTradeView::showsTip() const {
  return !tipImageView_->isHidden();
}

void QVMarketTradeView::userScanfAmount() {
  // Kind "1" never looks at the price field, which is hidden then.
  if (orderType_ == QStringLiteral("1")) {
    const auto price = livePrice();
    if (matchAmount() && price)
      estimateWithPrice(*price);
    else
      cleanEtimateField();
    return;
  }
  // Both texts must be complete numbers. The C locale reads the point as the decimal sign on every
  // device, in line with matchPrice.
  if (matchAmount() && matchPrice())
    estimateWithPrice(QLocale::c().toDouble(delegate_price()));
  else
    cleanEtimateField();
}

void QVMarketTradeView::userScanfPrice() {
  // Either field changes the same estimate, so both edits run through one path.
  userScanfAmount();
}

void QVMarketTradeView::estimateWithPrice(double price) {
  // The quantity is digits only; read as a double it never overflows an integer.
  const double quantity = QLocale::c().toDouble(amount());
  const double rate = product_ ? product_->usd_rate.value_or(0) : 0;
  const double leverage = product_ ? static_cast<double>(product_->leverage.value_or(0)) : 0;
  // For example 10 × 50 at a rate of 1 and a leverage of 20 gives 25. A missing product or a
  // leverage of 0 yields NAN, which the check below turns into a cleared field, as it does an
  // overflow to infinity.
  const double estimate = leverage == 0 ? NAN : quantity * price * rate / leverage;
  if (!std::isfinite(estimate)) {
    cleanEtimateField();
    return;
  }
  const QString text =
      QVTool::getRoundFloat(estimate, product_ ? product_->precision.value_or(0) : 0);
  estimateField_->setText(text);
  estimateField_->layer().setBorderColor(hairline());
  if (finance_ && finance_->account_value && finance_->used_margin) {
    const double available = *finance_->account_value - *finance_->used_margin;
    // Compares the rounded text rather than the raw estimate, so the tip agrees with the figure on
    // screen. An estimate equal to the free funds does not raise it.
    notEnough_ = QLocale::c().toDouble(text) > available;
    tipImageView_->setHidden(!notEnough_);
  }
}

void QVMarketTradeView::cleanEtimateField() {
  // Every tick of a market order without a quantity comes here: an empty estimate stays as it
  // is, so the panel is neither laid out nor drawn again for nothing.
  if (!estimateField_->text().isEmpty()) estimateField_->setText(QString());
  // The colour is compared first for the same reason as the text above: this runs on every such
  // tick, and an unchanged border needs no new drawing.
  if (estimateField_->layer().borderColor() != QColor(Qt::transparent))
    estimateField_->layer().setBorderColor(Qt::transparent);
  if (!tipImageView_->isHidden()) tipImageView_->setHidden(true);
}

// --- Kind

void QVMarketTradeView::selectKind(bool immediate) {
  // Changes the look only; the click handlers set orderType_ themselves.
  immediateButton_->setSelected(immediate);
  delegationButton_->setSelected(!immediate);
  const ui::Button& chosen = immediate ? *immediateButton_ : *delegationButton_;
  const QSizeF size = marker_->frame().size();
  // At width 375 and a scale of 1 the button centres are 93.75 and 281.25, so the marker, 159
  // wide, starts at 14.25 or 201.75.
  marker_->setFrame(QRectF(
      QPointF(chosen.frame().center().x() - size.width() / 2, marker_->frame().top()), size));
  usableLabel_->setHidden(!immediate);
  priceField_->setHidden(immediate);
}

void QVMarketTradeView::immediateButtonDidClick() {
  selectKind(true);
  // Must come before userScanfAmount, which branches on it and would otherwise still look for a
  // typed price.
  orderType_ = QStringLiteral("1");
  priceField_->setText(QString());
  userScanfAmount();
}

void QVMarketTradeView::delegationButtonDidClick() {
  selectKind(false);
  orderType_ = QStringLiteral("2");
  // Offers the latest price as a starting value, rounded to the precision of the same source. A
  // tick goes before the product's snapshot; a missing price is written as 0, and with neither
  // source the field is left alone.
  if (pushProduct_)
    priceField_->setText(QVTool::getRoundFloat(pushProduct_->price.value_or(0),
                                               pushProduct_->precision.value_or(0)));
  else if (product_)
    priceField_->setText(QVTool::getRoundFloat(product_->current_price.value_or(0),
                                               product_->precision.value_or(0)));
}

// --- Validity menu

void QVMarketTradeView::setFieldsTakeTouches(bool take) {
  // Off while the menu is up, so that a tap cannot start editing behind it.
  amountField_->setUserInteractionEnabled(take);
  priceField_->setUserInteractionEnabled(take);
}

void QVMarketTradeView::showPopMenu() {
  // Read first, because endEditing below would change the answer.
  const bool typing = isEditing();
  setFieldsTakeTouches(false);
  // Built on first use and kept, so later openings only show it again.
  if (!popMenu_) {
    popMenu_ = ui::View::create<QVPopMenu>();
    popMenu_->setContainerHeight(s(200));
    popMenu_->setTopViewHeight(s(40));
    auto title = ui::View::create<ui::Label>();
    title->setText(QStringLiteral("交易类型"));
    title->setFont(gfx::Font::system(18));
    title->sizeToFit();
    popMenu_->setTitleView(title);
    popMenu_->setHUD_UserInteractionEnabled(true);
    picker_ = ui::View::create<ui::PickerView>(QRectF(0, 0, screenWidth(), s(130)));
    const auto self = std::static_pointer_cast<QVMarketTradeView>(shared_from_this());
    // The view owns the picker, so the picker gets weak references back; strong ones could keep
    // both alive for good.
    picker_->setDataSource(std::weak_ptr<ui::PickerViewDataSource>(self));
    picker_->setDelegate(std::weak_ptr<ui::PickerViewDelegate>(self));
    popMenu_->contentView()->addSubview(picker_);
    // Every opening turns the fields' touches off, and this completion is where they come back;
    // without it the fields would stay dead after the first menu.
    popMenu_->setDismissCompletion(QVBind::block(this, &QVMarketTradeView::restoreFieldTouches));
  }
  if (typing) {
    // Set before endEditing, so the hide notification finds the flag even if it arrives during
    // that call. keyboardDidHide then shows the menu.
    waitsForKeyboard_ = true;
    endEditing(true);
    return;
  }
  popMenu_->show();
}

void QVMarketTradeView::restoreFieldTouches() {
  setFieldsTakeTouches(true);
}

void QVMarketTradeView::keyboardDidHide() {
  // The keyboard also hides for other reasons; only a hide that showPopMenu asked for may open the
  // menu.
  if (!waitsForKeyboard_) return;
  // Cleared before showing, so one request opens the menu once.
  waitsForKeyboard_ = false;
  if (popMenu_) popMenu_->show();
}

int QVMarketTradeView::numberOfComponentsInPickerView(ui::PickerView&) {
  return 1;
}

int QVMarketTradeView::numberOfRowsInComponent(ui::PickerView&, int) {
  return static_cast<int>(items().size());
}

QString QVMarketTradeView::titleForRow(ui::PickerView&, int row, int) {
  // A row outside the list gives an empty title instead of an invalid index.
  return row >= 0 && row < items().size() ? items()[row] : QString();
}

double QVMarketTradeView::rowHeightForComponent(ui::PickerView&, int) {
  return 25;
}

void QVMarketTradeView::didSelectRow(ui::PickerView&, int row, int) {
  // Text and code change together: row 1 shows the second item and sets time_ to "1". Other rows
  // leave both as they are.
  if (row == 0) {
    typeField_->setText(items()[0]);
    time_ = QStringLiteral("0");
  } else if (row == 1) {
    typeField_->setText(items()[1]);
    time_ = QStringLiteral("1");
  }
}

// --- Orders

void QVMarketTradeView::press(const QString& side) {
  const auto target = delegate_.lock();
  if (!target) return;
  // Set before the call, so the delegate already finds the side of this press. Without a delegate
  // the previous side stays.
  side_ = side;
  target->tradeButtonDidClick();
}

void QVMarketTradeView::sale() {
  // The side codes are "2" here and "1" for buy. orderType_ uses the same two strings with another
  // meaning, so the two must not be mixed up.
  press(QStringLiteral("2"));
}

void QVMarketTradeView::buy() {
  press(QStringLiteral("1"));
}

void QVMarketTradeView::setOrderButtonsEnabled(bool enabled) {
  // Both sides switch together; the fields and the estimate keep working while the buttons are
  // off.
  saleButton_->setEnabled(enabled);
  buyButton_->setEnabled(enabled);
}
