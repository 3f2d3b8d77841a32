/*
 * Runs a withdrawal from loading its options to pushing the slip. The options answer either fills
 * and unlocks the form or brings up the identity screen, which leads back to another load or to
 * the root of the stack. Typing refreshes the fee, the arrival and the confirm button, while the
 * picker writes the chosen bank's name into the form's label. That label is the one record of the
 * choice: the checks and the request both read it back. Confirming runs the checks first and posts
 * when none of them fails.
 */
#include "app/funds/QVWithdrawalViewController.h"

#include "app/api/QVBank.h"
#include "app/api/QVWithdraw.h"
#include "app/api/QVWithdrawTool.h"
#include "app/base/MainNavigationController.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/FixedDecimals.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/NSStringExtension.h"
#include "app/core/NSStringMatch.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVPopMenu.h"
#include "app/core/widgets/UITextFieldScanfTwoLength.h"
#include "app/funds/QVFundsSettings.h"
#include "app/funds/QVFundsTexts.h"
#include "app/funds/QVWithdrawalFormView.h"
#include "app/funds/QVWithdrawalRecordViewController.h"
#include "app/funds/QVWithdrawalRemitViewController.h"
#include "app/market/QVQuoteText.h"
#include "app/signin/QVIdentityViewController.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/containers/table_view_cell.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/keyboard_avoiding.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace {

constexpr double kKeyboardShift = 50;
constexpr double kBankRowHeight = 55;
const QString kBankCell = QStringLiteral("bankCell");

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QLatin1String(text));
}

// The thresholds are tested from the highest down, so the first match decides and each limit
// belongs to the higher fee: 199.99 gives 5, 200 gives 10, 499.99 gives 10 and 500 gives 25.
double feeFor(double amount) {
  if (amount >= 500) return 25;
  if (amount >= 200) return 10;
  return 5;
}

}  // namespace

QVWithdrawalViewController::QVWithdrawalViewController() = default;
QVWithdrawalViewController::~QVWithdrawalViewController() = default;

void QVWithdrawalViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  // The request is sent before the form is built. showOptions drops the options when there is no
  // form, so this order relies on the answer arriving after configView has run.
  getWithdrawalData();
  configView();
}

void QVWithdrawalViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("取款页面"));
}

void QVWithdrawalViewController::viewDidAppear(bool animated) {
  QVViewController::viewDidAppear(animated);
  ui::KeyboardAvoiding::setAvoidingView(view(), kKeyboardShift);
}

void QVWithdrawalViewController::configView() {
  // Without a name the title stays empty until showOptions sets the holder's name.
  navigationItem()->setTitle(name_.value_or(QString()));
  navigationItem()->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));
  view()->setBackgroundColor(Qt::white);

  auto form = ui::View::create<QVWithdrawalFormView>();
  form->setFrame(QRectF(QPointF(0, 0), rt::Device::current().screenSize()));
  view()->addSubview(form);
  // The view hierarchy owns the form and this is a weak pointer, which is why methods that use
  // form() test it for null or rely on a caller that did.
  form_ = form;
  form->scrollView()->setDelegate(
      std::static_pointer_cast<QVWithdrawalViewController>(shared_from_this()));

  const auto self = std::static_pointer_cast<QVWithdrawalViewController>(shared_from_this());
  // The same handler serves the whole set of fields, so an edit in one of them also re-evaluates
  // the confirm button.
  for (const auto& field : form->textFields()) {
    QVBind::control(*field, ui::ControlEvent::AllEditingEvents, this,
                    &QVWithdrawalViewController::changeFieldColor);
  }
  // These four fields ask the controller before a change and so go through the two-decimal filter.
  // The card field is not among them; its number is checked in failedCheck, when the user
  // confirms.
  for (const auto& field :
       {form->drawSumField(), form->poundageField(), form->rateField(), form->totalField()})
    field->setDelegate(self);
  QVBind::control(*form->drawSumField(), ui::ControlEvent::EditingChanged, this,
                  &QVWithdrawalViewController::editingChanged);

  // The bank box and the hot-line tip react through tap recognizers, unlike the confirm button,
  // which uses a control event. The bank box gets its user interaction switched on in showOptions.
  auto bankTap = std::make_shared<ui::TapGestureRecognizer>();
  QVBind::gesture(*bankTap, this, &QVWithdrawalViewController::chooseGatBank);
  form->gatheringSumButton()->addGestureRecognizer(bankTap);
  auto hotLineTap = std::make_shared<ui::TapGestureRecognizer>();
  QVBind::gesture(*hotLineTap, this, &QVWithdrawalViewController::callOur);
  form->hotLineTip()->addGestureRecognizer(hotLineTap);
  QVBind::control(*form->confirmGatButton(), ui::ControlEvent::TouchUpInside, this,
                  &QVWithdrawalViewController::confirmGat);
}

// --- Options

void QVWithdrawalViewController::reloadData() {
  getWithdrawalData();
}

void QVWithdrawalViewController::leaveAfterIdentityCancelled() {
  if (auto* navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

void QVWithdrawalViewController::getWithdrawalData() {
  kit_.request(Load::Options)
      .send(
          QVWithdrawTool::withdrawsNewWithSuccess,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVWithdrawNew> options) {
            // Null options and options without a name are treated alike. showOptions dereferences
            // the name without a test of its own, so this condition has to hold before it is
            // called.
            if (options && options->name)
              showOptions(std::move(options));
            else
              openIdentity();
          },
          [](int status, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            static constexpr QVFundsTexts::StatusText kTexts[] = {{403, u"新建取款被禁止"},
                                                                  {404, u"新建取款地址不存在"},
                                                                  {406, u"数据格式不正确"},
                                                                  {410, u"取款已被删除"},
                                                                  {500, u"服务器错误"}};
            QVFundsTexts::showErrorCode(kTexts, status);
          },
          nullptr);
}

void QVWithdrawalViewController::showOptions(std::shared_ptr<QVWithdrawNew> options) {
  const auto form = this->form();
  if (!form) return;
  // A missing rate becomes an empty string here, leaving the bare unit in the rate line, while
  // editingChanged counts it as 0.
  const QString rate = options->usd_rate ? QVQuoteText::plainNumber(*options->usd_rate) : QString();
  form->setRateText(QStringLiteral("%1人民币/美元").arg(rate));
  // failedCheck reads the balance back from this label by cutting its last two characters, so the
  // unit must stay exactly two characters long and at the end. A missing balance shows as 0.00,
  // and then an amount that passes the minimum fails the balance check.
  form->remainderLabel()->setText(formatFixed(options->free_money.value_or(0), 2) +
                                  QStringLiteral("美元"));
  // The options are moved into the member here, so the lines below must read withdrawNew_; the
  // parameter is empty from now on.
  withdrawNew_ = std::move(options);
  // The list comes back by reference and its address is kept; this controller does not own it. A
  // null pointer means that no options have arrived yet, and the table methods then report no
  // rows.
  banks_ = &QVBank::banksWithArray(withdrawNew_->payment_types);
  form->gatheringSumButton()->setUserInteractionEnabled(true);
  form->drawSumField()->setEnabled(true);
  form->bankNumberField()->setEnabled(true);
  form->trueNameField()->setText(*withdrawNew_->name);
  navigationItem()->setTitle(*withdrawNew_->name);
  form->rateField()->setText(rate);
}

void QVWithdrawalViewController::openIdentity() {
  auto identity = ui::ViewController::create<QVIdentityViewController>();
  // The identity screen receives this controller as its opener, whose reloadData and
  // leaveAfterIdentityCancelled cover the two ways the check can end.
  identity->setFatherViewController(
      std::static_pointer_cast<QVWithdrawalViewController>(shared_from_this()));
  presentViewController(ui::ViewController::create<MainNavigationController>(identity), true);
}

// --- The amount and the fields

bool QVWithdrawalViewController::textFieldShouldChangeCharactersInRange(
    ui::TextField& field, gfx::Range range, const QString& replacement) {
  // The answer decides whether the edit goes in: on false the field keeps its old text.
  return UITextFieldScanfTwoLength::canScanfCharacter(field, replacement, range);
}

// Recomputes the fee and the arrival from the typed amount. With 250 typed and a rate of 6.1239,
// the fee is 10 and (250 − 10) × 6.1239 = 1469.736, shown cut to 1469.73. Both results are for
// display: postWithdrawal sends the typed amount with no fee taken off.
void QVWithdrawalViewController::editingChanged() {
  const auto form = this->form();
  if (!form) return;
  const double amount = NSStringExtension::doubleValue(form->drawSumField()->text());
  const double fee = feeFor(amount);
  form->poundageField()->setText(formatFixed(fee, 2));
  // Until the options are in, or when they have no rate, the factor is 0.
  const double rate = withdrawNew_ && withdrawNew_->usd_rate ? *withdrawNew_->usd_rate : 0;
  form->totalField()->setText(NSStringExtension::dontRoundingWithDecimal((amount - fee) * rate));
}

// A sender that is not a text field gets no colour, but the confirm button is still refreshed.
void QVWithdrawalViewController::changeFieldColor(ui::Control& sender) {
  if (auto* field = dynamic_cast<ui::TextField*>(&sender))
    field->setBackgroundColor(field->text().isEmpty() ? QColor(Qt::white) : hex("#ededed"));
  updateConfirmButton();
}

// Looks just at whether something is filled in; whether the values are acceptable is left to
// failedCheck. A bank counts as chosen when the label differs from the placeholder, so the form
// has to start with exactly that text in the label.
void QVWithdrawalViewController::updateConfirmButton() {
  const auto form = this->form();
  if (!form) return;
  form->confirmGatButton()->setEnabled(!form->trueNameField()->text().isEmpty() &&
                                       !form->drawSumField()->text().isEmpty() &&
                                       !form->bankNumberField()->text().isEmpty() &&
                                       form->gatBankLabel()->text() != kBankPlaceholder);
}

void QVWithdrawalViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
  view()->endEditing(true);
}

// --- The bank picker

void QVWithdrawalViewController::chooseGatBank() {
  // Editing ends first so that the keyboard does not stay up with the picker.
  view()->endEditing(true);
  configPopMenu()->show();
}

// Builds a fresh menu with its own table at each call. The members keep weak pointers to both, so
// the returned pointer must be held until show() has been called.
std::shared_ptr<QVPopMenu> QVWithdrawalViewController::configPopMenu() {
  auto menu = ui::View::create<QVPopMenu>();
  menu->setHUD_UserInteractionEnabled(false);
  menu->setContainerHeight(
      QVWithdrawalMetrics::forScreenHeight(rt::Device::current().screenSize().height())
          .pickerHeight);
  auto title = ui::View::create<ui::Label>();
  title->setText(QStringLiteral("选择收款银行"));
  title->setFont(gfx::Font::system(18));
  title->setTextAlignment(gfx::TextAlignment::Center);
  title->sizeToFit();
  menu->setTitleView(title);
  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  const auto self = std::static_pointer_cast<QVWithdrawalViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setRowHeight(kBankRowHeight);
  const auto content = menu->contentView();
  // The table takes the height left below the menu's top part, so the container height has to be
  // set before this line.
  table->setFrame(QRectF(0, 0, rt::Device::current().screenSize().width(),
                         menu->containerHeight() - menu->topViewHeight()));
  content->addSubview(table);
  bankTable_ = table;
  // Closing the picker, with or without a choice, re-evaluates the confirm button, because a
  // change of the bank label is not an editing event of a field.
  menu->setDismissCompletion(QVBind::block(this, &QVWithdrawalViewController::updateConfirmButton));
  popMenu_ = menu;
  return menu;
}

int QVWithdrawalViewController::numberOfSectionsInTableView(ui::TableView&) {
  return banks_ ? 1 : 0;
}

int QVWithdrawalViewController::numberOfRowsInSection(ui::TableView&, int) {
  return banks_ ? static_cast<int>(banks_->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> QVWithdrawalViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kBankCell);
  if (!cell)
    cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, kBankCell);
  // Both the image and the name are overwritten, so a reused cell does not keep the bank it showed
  // before.
  if (banks_ && path.row >= 0 && path.row < static_cast<int>(banks_->size())) {
    const QVBank& bank = (*banks_)[static_cast<std::size_t>(path.row)];
    cell->imageView()->setImage(gfx::Image::named(bank.icon));
    cell->textLabel()->setText(bank.name);
  }
  return cell;
}

void QVWithdrawalViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                         const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  // The label below is set after dismiss() has been called, and the confirm button is refreshed by
  // the picker's dismiss completion, not here. Enabling it for the new bank thus depends on the
  // completion running after the label is set.
  if (const auto menu = popMenu()) menu->dismiss();
  const auto form = this->form();
  if (form && banks_ && path.row >= 0 && path.row < static_cast<int>(banks_->size()))
    form->gatBankLabel()->setText((*banks_)[static_cast<std::size_t>(path.row)].name);
}

// --- Confirming

std::optional<QString> QVWithdrawalViewController::failedCheck() const {
  const auto form = this->form();
  const QString amountText = form->drawSumField()->text();
  const double amount = NSStringExtension::doubleValue(amountText);
  // The limit itself is accepted: 100 passes and 99.99 does not.
  if (amount < 100) return QStringLiteral("金额必须大于等于$100");
  QString balance = form->remainderLabel()->text();
  // Drops the two-character unit that showOptions appended: "1234.50美元" becomes "1234.50". An
  // amount equal to the balance is allowed.
  balance.chop(2);
  if (amount > NSStringExtension::doubleValue(balance))
    return QStringLiteral("提现金额不能大于账户余额");
  // The placeholder doubles as the error message, since its text already asks for a bank.
  if (form->gatBankLabel()->text() == kBankPlaceholder) return kBankPlaceholder;
  if (!NSStringMatch::matchBankCard(form->bankNumberField()->text()))
    return QStringLiteral("请输入正确的银行卡号");
  if (!NSStringMatch::matchNumber(amountText)) return QStringLiteral("请输入合法金额");
  return std::nullopt;
}

void QVWithdrawalViewController::confirmGat() {
  if (!form()) return;
  if (const auto failed = failedCheck()) {
    QVHUD::showErrorWithStatus(*failed);
    return;
  }
  postWithdrawal();
}

void QVWithdrawalViewController::postWithdrawal() {
  const auto form = this->form();
  const QString bankName = form->gatBankLabel()->text();
  QString code;
  // Maps the name in the label back to the bank's payment type. The loop runs on after a match, so
  // if two banks share a name the later one decides the code.
  if (banks_)
    for (const QVBank& bank : *banks_)
      if (bank.name == bankName) code = bank.payment_type;
  kit_.request()
      .latch(QVAction::Withdrawal)
      .progress()
      .send(
          QVWithdrawTool::withdrawsWithPayment_type, static_cast<qint64>(code.toDouble()),
          form->bankNumberField()->text(),
          NSStringExtension::doubleValue(form->drawSumField()->text()),
          [this](int, const net::HeaderFields&, std::shared_ptr<QVWithdrawModel> created) {
            QVHUD::dismiss();
            auto slip = ui::ViewController::create<QVWithdrawalRemitViewController>();
            // The slip builds its rows when its view loads, so the model and the payment types are
            // handed over before it is pushed.
            slip->setWithdrawModel(std::move(created));
            slip->setPayment_types(withdrawNew_ ? withdrawNew_->payment_types
                                                : std::vector<QStringList>());
            UIViewControllerPush::push(*this, slip, true);
          },
          [](int status, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            static constexpr QVFundsTexts::StatusText kTexts[] = {{400, u"请求有错误"},
                                                                  {403, u"访问被禁止"},
                                                                  {404, u"提款地址不存在"},
                                                                  {422, u"提款信息验证失败"},
                                                                  {500, u"服务器错误"}};
            QVFundsTexts::showErrorCode(kTexts, status);
          },
          nullptr);
}

// --- The hot line

void QVWithdrawalViewController::callOur() {
  view()->endEditing(true);
  // The member keeps the sheet alive while it is up. The order of the buttons matters:
  // actionSheetClickedButtonAtIndex takes index 0 as the call.
  hotLineSheet_ = ui::ActionSheet::create(
      QVFundsSettings::hotLine(),
      std::static_pointer_cast<QVWithdrawalViewController>(shared_from_this()), QString(),
      QString(), {QStringLiteral("拨打"), QStringLiteral("取消")});
  hotLineSheet_->show();
}

void QVWithdrawalViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet,
                                                                 int buttonIndex) {
  // Compared by address, so a click from an earlier sheet does not release a newer one. The reset
  // may drop the last reference, so the sheet must not be used after this line.
  if (&sheet == hotLineSheet_.get()) hotLineSheet_.reset();
  if (buttonIndex == 0) QVFundsSettings::dialHotLine();
}

void QVWithdrawalViewController::enterDrawSumRecordViewController() {
  UIViewControllerPush::push(*this, ui::ViewController::create<QVWithdrawalRecordViewController>(),
                             true);
}
