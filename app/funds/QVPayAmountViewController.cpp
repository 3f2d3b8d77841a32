/*
 * Runs the amount step of the deposit flow: a six-row table where the user types yuan and sees
 * dollars, bonus and total follow. The deposit options are requested when the view loads, and
 * until they arrive the field and the button stay disabled. The options, kept in depositData_,
 * supply the exchange rate for reloadNumLabel() and the remaining limit for nextStep(). The figure
 * labels are members shared by the table rows and the arithmetic, and their texts are the input of
 * later steps. nextStep() finally leaves a new deposit in depositModel_ and moves the flow on.
 */
#include "app/funds/QVPayAmountViewController.h"

#include "app/api/QVDeposit.h"
#include "app/api/QVDepositTool.h"
#include "app/base/MainNavigationController.h"
#include "app/core/FixedDecimals.h"
#include "app/core/NSStringExtension.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIButtonBackground.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/funds/QVFundsSettings.h"
#include "app/funds/QVFundsTexts.h"
#include "app/funds/QVPayViewController.h"
#include "app/market/QVQuoteText.h"
#include "app/signin/QVIdentityViewController.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/table_view_cell.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/text/text_field.h"

namespace {

// Indexed by row, so the count must match kRows. Rows 0 to 3 hold the figures and take their
// captions from kRowTitles; kInfoRow and kButtonRow name the last two.
constexpr double kRowHeights[] = {71, 52, 52, 52, 185, 69};
constexpr int kRows = 6;
constexpr int kInfoRow = 4;
constexpr int kButtonRow = 5;
constexpr double kSide = 15;
constexpr double kInfoFont = 13.5;
// Both bounds are in dollars and are themselves allowed: nextStep() refuses only amounts below 10
// or above 1000.
constexpr double kMinimumDollars = 10;
constexpr double kMaximumDollars = 1000;

const QString kRowTitles[] = {QStringLiteral("充值金额"), QStringLiteral("兑换金额"),
                              QStringLiteral("赠送金额"), QStringLiteral("到账金额")};

QColor grey(const char* hex) {
  return QVTool::colorWithHexString(QLatin1String(hex));
}

std::shared_ptr<ui::Label> label(const QString& text, double size, const QColor& color) {
  auto made = ui::View::create<ui::Label>();
  made->setText(text);
  made->setFont(gfx::Font::system(size));
  made->setTextColor(color);
  made->setBackgroundColor(Qt::transparent);
  made->sizeToFit();
  return made;
}

// `top` is the top of the text line the dot belongs to. The dot's middle lies 8 points below it:
// for a line at 42 the dot spans 47.5 to 52.5.
std::shared_ptr<ui::View> infoDot(double top) {
  auto dot = ui::View::create<ui::View>(QRectF(21, top + 8 - 2.5, 5, 5));
  dot->setBackgroundColor(grey("#999999"));
  dot->layer().setCornerRadius(2.5);
  return dot;
}

}  // namespace

// The flow is held weakly, so this step does not keep it alive. It may be gone when needed, which
// is why the callers of fatherVc() test the result.
QVPayAmountViewController::QVPayAmountViewController(std::weak_ptr<QVPayViewController> father)
    : father_(std::move(father)) {}

QVPayAmountViewController::~QVPayAmountViewController() = default;

void QVPayAmountViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
  view()->addSubview(tableView());
  getDeopsitData();
}

void QVPayAmountViewController::viewDidLayoutSubviews() {
  QVViewController::viewDidLayoutSubviews();
  // The table is created with an empty frame and gets its real size only here, on each layout
  // pass.
  tableView()->setFrame(view()->bounds());
}

// --- Views made on first use

std::shared_ptr<ui::TableView> QVPayAmountViewController::tableView() {
  if (!tableView_) {
    tableView_ = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
    // shared_from_this() needs a controller already owned by a shared pointer, so tableView() must
    // not be called from the constructor.
    const auto self = std::static_pointer_cast<QVPayAmountViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(Qt::white);
  }
  return tableView_;
}

std::shared_ptr<ui::TextField> QVPayAmountViewController::rmbTextField() {
  if (!rmbTextField_) {
    rmbTextField_ = ui::View::create<ui::TextField>();
    rmbTextField_->setPlaceholder(QStringLiteral("10$ <= 充值金额 <= 1000$"));
    rmbTextField_->setFont(gfx::Font::system(16));
    rmbTextField_->setTextColor(grey("#333333"));
    rmbTextField_->setTextAlignment(gfx::TextAlignment::Center);
    rmbTextField_->setKeyboardType(ui::KeyboardType::NumberPad);
    // Enabled by showOptions(): without a rate, typing could not be turned into dollars.
    rmbTextField_->setEnabled(false);
    QVBind::control(*rmbTextField_, ui::ControlEvent::EditingChanged, this,
                    &QVPayAmountViewController::valueChange);
  }
  return rmbTextField_;
}

// The starting text is also a valid number. nextStep() reads the dollar label back, so with
// nothing typed it finds 0 and refuses it as below the minimum.
std::shared_ptr<ui::Label> QVPayAmountViewController::makeFigureLabel() {
  auto figure = label(QStringLiteral("0.00"), 16, grey("#333333"));
  figure->setTextAlignment(gfx::TextAlignment::Center);
  return figure;
}

std::shared_ptr<ui::Label> QVPayAmountViewController::dollarLabel() {
  if (!dollarLabel_) dollarLabel_ = makeFigureLabel();
  return dollarLabel_;
}

std::shared_ptr<ui::Label> QVPayAmountViewController::bonusLabel() {
  if (!bonusLabel_) bonusLabel_ = makeFigureLabel();
  return bonusLabel_;
}

std::shared_ptr<ui::Label> QVPayAmountViewController::recordedLabel() {
  if (!recordedLabel_) recordedLabel_ = makeFigureLabel();
  return recordedLabel_;
}

std::shared_ptr<ui::Label> QVPayAmountViewController::rateLabel() {
  if (!rateLabel_) rateLabel_ = label(QStringLiteral("获取中..."), kInfoFont, QVTool::redColor());
  return rateLabel_;
}

std::shared_ptr<ui::Button> QVPayAmountViewController::nextBtn() {
  if (!nextBtn_) {
    nextBtn_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
    nextBtn_->setTitle(QStringLiteral("下一步"), ui::ControlState::Normal);
    nextBtn_->setTitleColor(Qt::white, ui::ControlState::Normal);
    UIButtonBackground::setupBackground(*nextBtn_);
    nextBtn_->layer().setCornerRadius(5);
    nextBtn_->setClipsToBounds(true);
    nextBtn_->setEnabled(false);
    QVBind::control(*nextBtn_, ui::ControlEvent::TouchUpInside, this,
                    &QVPayAmountViewController::nextStep);
  }
  return nextBtn_;
}

// --- Data

void QVPayAmountViewController::reloadData() {
  getDeopsitData();
}

void QVPayAmountViewController::getDeopsitData() {
  kit_.request(Load::Options)
      .send(
          QVDepositTool::depositsNewWithSuccess,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVDepositNew> options) {
            // Options that are missing altogether and options without a name are treated alike:
            // the identity screen opens, and this path does not enable the form.
            if (options && options->name)
              showOptions(std::move(options));
            else
              openIdentity();
          },
          [](int status, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            showErrorCode(status);
          },
          nullptr);
}

// Works whether or not the rate's table row exists yet. Only the label's size changes here; its
// position comes from fillInfoRow(), which in turn uses whatever size the label has by then. An
// absent rate leaves just the unit in the text.
void QVPayAmountViewController::showOptions(std::shared_ptr<QVDepositNew> options) {
  const auto rate = rateLabel();
  const QString rateText =
      QStringLiteral("%1人民币/美元")
          .arg(options->usd_rate ? QVQuoteText::plainNumber(*options->usd_rate) : QString());
  UIViewExtension::setSize(*rate, QVTool::formatFontSize(*rate, rateText, kInfoFont));
  rate->setTextColor(QVTool::redColor());
  nextBtn()->setEnabled(true);
  const auto field = rmbTextField();
  // The field has to be enabled before it is asked to take the keyboard focus.
  field->setEnabled(true);
  field->becomeFirstResponder();
  // Stored before reloadNumLabel(), which reads the rate from depositData_, and after the last use
  // of `options`, which is empty once moved from.
  depositData_ = std::move(options);
  reloadNumLabel();
}

void QVPayAmountViewController::openIdentity() {
  // The father is needed twice, as the identity screen's opener and for the controller that
  // presents it, so without it nothing opens.
  const auto father = fatherVc();
  if (!father) return;
  auto identity = ui::ViewController::create<QVIdentityViewController>();
  identity->setFatherViewController(std::weak_ptr<QVIdentityOpener>(father));
  father->fadeVc()->presentViewController(
      ui::ViewController::create<MainNavigationController>(identity), true);
}

void QVPayAmountViewController::showErrorCode(int status) {
  // These texts are for loading the options; creating the deposit has a table of its own in
  // QVFundsTexts. A status not listed here shows nothing.
  static constexpr QVFundsTexts::StatusText kTexts[] = {{403, u"新建充值被禁止"},
                                                        {404, u"新建充值地址不存在"},
                                                        {406, u"数据格式不正确"},
                                                        {410, u"充值已被删除"},
                                                        {500, u"服务器错误"}};
  QVFundsTexts::showErrorCode(kTexts, status);
}

// --- Figures

void QVPayAmountViewController::reloadNumLabel() {
  // An absent rate counts as 0, and 0 ends the method before the division, leaving the labels as
  // they were.
  const double rate = depositData_ && depositData_->usd_rate ? *depositData_->usd_rate : 0;
  if (rate == 0) return;
  const double rmb = NSStringExtension::doubleValue(rmbTextField()->text());
  // At a rate of 6.5, an input of 1300 yuan gives 200 dollars. The bonus is then worked out from
  // the dollar label's text, and the total from the texts of both labels, so the order of these
  // three statements matters and the total is the sum of the figures on screen.
  dollarLabel()->setText(NSStringExtension::dontRoundingWithDecimal(rmb / rate));
  bonusLabel()->setText(NSStringExtension::bonusWithDollar(dollarLabel()->text()));
  recordedLabel()->setText(NSStringExtension::dontRoundingWithDecimal(
      NSStringExtension::doubleValue(dollarLabel()->text()) +
      NSStringExtension::doubleValue(bonusLabel()->text())));
}

void QVPayAmountViewController::valueChange() {
  // Must come first, since the colour is chosen from the dollar label it updates. Exactly 1000
  // dollars is still grey. An amount under the minimum is not marked while typing; nextStep()
  // refuses it.
  reloadNumLabel();
  const bool over = NSStringExtension::doubleValue(dollarLabel()->text()) > kMaximumDollars;
  rmbTextField()->setTextColor(over ? QVTool::redColor() : grey("#333333"));
}

// --- Actions

void QVPayAmountViewController::nextStep() {
  // Checks the amount the user sees, not a fresh division. The tests go from general to
  // particular: the fixed range, then whether any usable limit is left, then whether this amount
  // fits into it.
  const double dollars = NSStringExtension::doubleValue(dollarLabel()->text());
  if (dollars < kMinimumDollars || dollars > kMaximumDollars) {
    QVHUD::showErrorWithStatus(QStringLiteral("充值提示:(10$ <= 当日充值金额 <= 1000$)"));
    return;
  }
  const double limit =
      depositData_ && depositData_->deposit_limit ? *depositData_->deposit_limit : 0;
  // A remaining limit below the smallest deposit cannot be used at all, so it counts as used up,
  // as does an absent one. With 8 dollars left this message appears; with 300 left and 500 wanted,
  // the next one does, naming the 300.
  if (limit < kMinimumDollars) {
    QVHUD::showErrorWithStatus(QStringLiteral("充值提示:今日充值限额已使用完!"));
    return;
  }
  if (dollars > limit) {
    QVHUD::showErrorWithStatus(
        QStringLiteral("充值提示:今日充值金额已超限,剩余限额:%1$!").arg(formatFixed(limit, 2)));
    return;
  }
  auto deposit = std::make_shared<QVDeposit>();
  // The deposit carries the yuan typed, not the dollars that were checked.
  deposit->rmb_amount = NSStringExtension::doubleValue(rmbTextField()->text());
  depositModel_ = std::make_shared<QVDepositModel>();
  depositModel_->deposit = deposit;
  // The model is complete before the flow changes state, so whatever reacts to the change finds it
  // ready. Each successful press replaces the model of an earlier one.
  if (const auto father = fatherVc()) father->setPayProcessState(1);
}

void QVPayAmountViewController::gotoTel() {
  // An alert still held from an earlier tap is closed first, without animation and with index 0,
  // which does not dial. This way alertView_ refers to one alert at a time.
  if (alertView_) {
    alertView_->dismissWithClickedButtonIndex(0, false);
    alertView_.reset();
  }
  alertView_ =
      ui::AlertView::create(QStringLiteral("客服热线"), QVFundsSettings::hotLine(),
                            std::static_pointer_cast<QVPayAmountViewController>(shared_from_this()),
                            QStringLiteral("取消"), {QStringLiteral("拨打")});
  alertView_->setTag(kHotLineAlertTag);
  alertView_->show();
}

void QVPayAmountViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert,
                                                              int buttonIndex) {
  // Another alert's click must not clear the one now held. `alert` is not used after this line,
  // because the reset may drop the last reference to it.
  if (&alert == alertView_.get()) alertView_.reset();
  if (buttonIndex == 1) QVFundsSettings::dialHotLine();
}

void QVPayAmountViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
  rmbTextField()->resignFirstResponder();
}

// --- The table: six rows, each built once

int QVPayAmountViewController::numberOfRowsInSection(ui::TableView&, int) {
  return kRows;
}

double QVPayAmountViewController::heightForRowAtIndexPath(ui::TableView&,
                                                          const ui::IndexPath& path) {
  // A row outside the table gets height 0 instead of reading past the array.
  return path.row >= 0 && path.row < kRows ? kRowHeights[path.row] : 0;
}

std::shared_ptr<ui::TableViewCell> QVPayAmountViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  // Each row number is its own reuse identifier, so a dequeued cell already has the right contents
  // and is returned unchanged. The figure views, the rate label and the button are members, so a
  // row that does get built again receives the same views with their current state.
  const QString identifier = QString::number(path.row);
  if (auto built = tableView.dequeueReusableCellWithIdentifier(identifier)) return built;
  auto cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const double height = heightForRowAtIndexPath(tableView, path);
  // The new cell has not been laid out by the table yet, so it is sized from the screen's width.
  // The fill methods use that same width for their positions.
  cell->setFrame(QRectF(0, 0, rt::Device::current().screenSize().width(), height));
  if (path.row < kInfoRow)
    fillFigureRow(*cell, path.row, height);
  else if (path.row == kInfoRow)
    fillInfoRow(*cell);
  else if (path.row == kButtonRow)
    fillButtonRow(*cell);
  return cell;
}

// Places the caption at the left margin and the currency sign at the right one, then gives the
// value the space between, less 10 on either side. On a 375-point screen, a caption 60 wide ends
// at 75 and a sign 10 wide starts at 350, so the value runs from 85 to 340.
void QVPayAmountViewController::fillFigureRow(ui::TableViewCell& cell, int row, double height) {
  const double width = rt::Device::current().screenSize().width();
  const auto content = cell.contentView();
  auto title = label(kRowTitles[row], 15, grey("#222222"));
  title->setCenter(QPointF(kSide + title->bounds().width() / 2, height / 2));
  content->addSubview(title);

  auto sign = label(row == 0 ? QStringLiteral("¥") : QStringLiteral("$"), 18, QVTool::redColor());
  sign->setCenter(QPointF(width - kSide - sign->bounds().width() / 2, height / 2));
  content->addSubview(sign);

  const double valueLeft = title->frame().right() + 10;
  const QRectF valueFrame(valueLeft, 0, sign->frame().left() - 10 - valueLeft, height);
  std::shared_ptr<ui::View> value;
  switch (row) {
    case 0:
      value = rmbTextField();
      break;
    case 1:
      value = dollarLabel();
      break;
    case 2:
      value = bonusLabel();
      break;
    // Row 3, since cellForRowAtIndexPath() sends only rows below kInfoRow here.
    default:
      value = recordedLabel();
      break;
  }
  value->setFrame(valueFrame);
  content->addSubview(value);

  // Rules go under the typed amount and under the last figure, setting off the three computed
  // rows.
  if (row == 0 || row == kInfoRow - 1) {
    auto rule = ui::View::create<ui::View>(QRectF(kSide, height - 1, width - 2 * kSide, 1));
    rule->setBackgroundColor(grey("#dddddd"));
    content->addSubview(rule);
  }
}

void QVPayAmountViewController::fillInfoRow(ui::TableViewCell& cell) {
  const double width = rt::Device::current().screenSize().width();
  // The 51 points are the text's left offset of 36 and a right margin of 15.
  const QSizeF textArea(width - 51, 2000);
  const auto content = cell.contentView();
  // Adds a grey text with its dot and returns the label. The caller needs its frame, because a
  // text may wrap to a different height on another screen width and the next line starts 18 points
  // below its bottom.
  const auto addLine = [&](const QString& text, double top) {
    auto line = ui::View::create<ui::Label>();
    const QSizeF size = QVTool::formatFontSize(*line, text, kInfoFont, textArea, 0);
    line->setTextColor(grey("#999999"));
    line->setFrame(QRectF(36, top, size.width(), size.height()));
    content->addSubview(line);
    content->addSubview(infoDot(top));
    return line;
  };

  const auto rateTitle = addLine(QStringLiteral("当前汇率:"), 42);
  const auto rate = rateLabel();
  // Put directly after its caption, at the size of its current text: the waiting text, or the rate
  // if the options came first.
  rate->setFrame(QRectF(rateTitle->frame().topRight(), rate->bounds().size()));
  content->addSubview(rate);

  const auto tiers =
      addLine(QStringLiteral("充值100~199$,奖励50%;充值200~499$,奖励75%;充值500$以上,奖励100%"),
              rateTitle->frame().bottom() + 18);

  const auto ask =
      addLine(QStringLiteral("如果您有疑问请联系客服或拨打电话:"), tiers->frame().bottom() + 18);
  auto phone = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  phone->setTitle(QVFundsSettings::hotLine(), ui::ControlState::Normal);
  phone->setTitleColor(QVTool::redColor(), ui::ControlState::Normal);
  phone->titleLabel()->setFont(gfx::Font::system(kInfoFont));
  phone->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Left);
  phone->setTitleEdgeInsets(ui::EdgeInsets{0, -5, 0, 0});
  phone->sizeToFit();
  // Below 375 points the number goes on a line of its own under the question, aligned with the
  // text at 36. On wider screens it follows the question and is centred on it vertically.
  if (width < 375)
    phone->setFrame(QRectF(QPointF(36, ask->frame().bottom()), phone->bounds().size()));
  else
    phone->setCenter(
        QPointF(ask->frame().right() + phone->bounds().width() / 2, ask->frame().center().y()));
  QVBind::control(*phone, ui::ControlEvent::TouchUpInside, this,
                  &QVPayAmountViewController::gotoTel);
  content->addSubview(phone);
}

void QVPayAmountViewController::fillButtonRow(ui::TableViewCell& cell) {
  const double width = rt::Device::current().screenSize().width();
  const auto button = nextBtn();
  // The 44-point button is centred in its 69-point row, 12.5 points from the top and the bottom.
  button->setFrame(QRectF(kSide, (kRowHeights[kButtonRow] - 44) / 2, width - 2 * kSide, 44));
  cell.contentView()->addSubview(button);
}
