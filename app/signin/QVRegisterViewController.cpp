/*
 * Registers an account with a phone code, or completes one begun with a platform sign-in. Edits of
 * the required fields, the agreement box and the code request lead to textDidChange, which
 * recomputes the register button from the fields, agreeProtocol_ and getCode_. Submitting
 * validates, sends the registration, asks for a product's status and only then leaves the screen.
 * isLogin_ is set before that last stretch and tells an existing account from a new one.
 * registerType_ and inforDic_ have to be in place before the view loads, since the form is set up
 * from them.
 */
#include "app/signin/QVRegisterViewController.h"

#include "app/api/QVProduct.h"
#include "app/api/QVProductTool.h"
#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/base/AppDelegate.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/NSStringMatch.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/core/widgets/UIButtonBackground.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/session/QVLogin.h"
#include "app/signin/QVRegisterForm.h"
#include "app/signin/QVSignInFlow.h"
#include "app/signin/QVThirdLoginView.h"
#include "app/signin/QVUsingProcotolViewController.h"
#include "app/signin/SignInScreens.h"
#include "platform/graphics/image.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/analytics.h"
#include "platform/ui/controllers/keyboard_avoiding.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/text/text_field.h"

namespace {

enum class Request { Code, Register, MarketStatus };

constexpr double kKeyboardShift = 50;

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QString::fromLatin1(text));
}

QString inforText(const std::optional<net::Params>& infor, const QString& key) {
  return infor ? infor->value(key).toString() : QString();
}

}  // namespace

// The countdown gets its colours here but its button only in setupSubViews, because the form does
// not exist yet.
QVRegisterViewController::QVRegisterViewController()
    : countdown_(QVCodeCountdown::borderStyle(QVTool::redColor(), Qt::gray)) {}

QVRegisterViewController::~QVRegisterViewController() = default;

// form_ is a weak pointer, so the local one has to keep the form alive until setView takes it.
void QVRegisterViewController::loadView() {
  auto form = ui::View::create<QVRegisterForm>();
  form_ = form;
  setView(form);
}

void QVRegisterViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setupNavi();
  setupSubViews();
}

void QVRegisterViewController::setupNavi() {
  setTitle(QStringLiteral("注册账号"));
  auto item = navigationItem();
  item->setLeftBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("chanel"), QString(), this, &QVRegisterViewController::back));
  item->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));
}

void QVRegisterViewController::setupSubViews() {
  using Self = QVRegisterViewController;
  const auto form = form_.lock();
  // The agreement starts as accepted; the selected image given to protocloButton below has to
  // match.
  agreeProtocol_ = true;
  if (registerType_ == 0) form->userNameField->setText(inforText(inforDic_, "username"));

  form->topBar->setBackgroundColor(hex("#f5f5f5"));
  UIViewExtension::addBottomDividerWithColor(*form->topBar, hex("#afafaf"));
  // These four are the required fields. The invitation field is left out of textDidChange because
  // it is optional and hidden, and registerUser does not send it.
  for (const auto& field :
       {form->userNameField, form->phoneField, form->validationField, form->pwdField}) {
    UIViewExtension::addBottomDividerWithColor(*field, hex("#bbbbbb"));
    QVBind::control(*field, ui::ControlEvent::EditingChanged, this, &Self::textDidChange);
    field->setInputAccessoryView(ui::View::create<ui::View>());
  }
  UIViewExtension::addBottomDividerWithColor(*form->pwdIcon, hex("#afafaf"));
  form->invitationField->setInputAccessoryView(ui::View::create<ui::View>());
  form->invitationIcon->setHidden(true);
  form->invitationField->setHidden(true);

  auto& code = *form->validationButton;
  code.layer().setBorderWidth(1);
  code.layer().setBorderColor(QVTool::redColor());
  code.setTitleColor(QVTool::redColor(), ui::ControlState::Normal);
  code.setTitleColor(Qt::gray, ui::ControlState::Disabled);
  UIViewExtension::setupCorners(code, 5);
  countdown_.setButton(form->validationButton);
  QVBind::control(code, ui::ControlEvent::TouchUpInside, this, &Self::getValidationCode);

  form->protocloButton->setImage(gfx::Image::named(QStringLiteral("reg_ico_-select")),
                                 ui::ControlState::Normal);
  QVBind::control(*form->protocloButton, ui::ControlEvent::TouchUpInside, this,
                  &Self::protocolButtonClick);
  form->linkButton->titleLabel()->setNumberOfLines(0);
  form->linkButton->setAttributedTitle(
      QVSignInFlow::agreementText(14, hex("#777777"), QVTool::redColor()),
      ui::ControlState::Normal);
  form->linkButton->setAttributedTitle(
      QVSignInFlow::agreementText(14, hex("#777777"), hex("#777777")),
      ui::ControlState::Highlighted);
  QVBind::control(*form->linkButton, ui::ControlEvent::TouchUpInside, this, &Self::readProtocol);

  UIButtonBackground::setupBackground(*form->registerButton);
  UIViewExtension::setupCorners(*form->registerButton, 5);
  // Nothing can be submitted yet: even with a prefilled name, the phone, code and password are
  // still empty.
  form->registerButton->setEnabled(false);
  QVBind::control(*form->registerButton, ui::ControlEvent::TouchUpInside, this,
                  &Self::registerAccount);

  if (form->thirdLoginView) {
    form->thirdLoginView->setBackgroundColor(Qt::transparent);
    form->thirdLoginView->setThirdLoginBlock(QVBind::block<int>(this, &Self::loginTopWithType));
  }
  // Replaces the title set by setupNavi(), so it has to run later than that.
  if (registerType_ == 0) showCompletionForm();

  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // The tap closes the keyboard without cancelling the touch, so the buttons under it still
  // respond.
  tap->setCancelsTouchesInView(false);
  QVBind::gesture(*tap, this, &Self::endEditing);
  form->addGestureRecognizer(tap);
  // Weak, because the screen owns the form through its view; a strong delegate would close a
  // cycle.
  form->setDelegate(
      std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<Self>(shared_from_this())));
}

// Also called after a platform sign-in made on this screen, when the form is already showing, so
// it changes only what differs and registerType_ keeps its value. The hidden social row keeps its
// space in the layout.
void QVRegisterViewController::showCompletionForm() {
  const auto form = form_.lock();
  setTitle(QStringLiteral("完善信息"));
  form->registerButton->setTitle(QStringLiteral("提交"), ui::ControlState::Normal);
  if (form->thirdLoginView) form->thirdLoginView->setHidden(true);
}

void QVRegisterViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (ui::NavigationController* navigation = navigationController())
    navigation->setNavigationBarHidden(false, animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("注册界面"));
}

void QVRegisterViewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  ui::KeyboardAvoiding::setAvoidingView(view(), kKeyboardShift);
}

void QVRegisterViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  endEditing();
}

void QVRegisterViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
  endEditing();
}

// Asking for view() would load it just to end editing, hence the test.
void QVRegisterViewController::endEditing() {
  if (isViewLoaded()) view()->endEditing(true);
}

// --- Actions

void QVRegisterViewController::back() {
  endEditing();
  ui::ViewController* stack = navigationController();
  // The completion may run when this screen is gone, so it captures a weak pointer to the stack's
  // view and not this. Without a navigation controller or a loaded view the pointer is empty and
  // nothing is removed.
  const std::weak_ptr<ui::View> stackView =
      stack && stack->isViewLoaded() ? stack->viewIfLoaded() : nullptr;
  dismissViewControllerAnimated(true, [stackView] {
    if (const auto shown = stackView.lock()) shown->removeFromSuperview();
  });
}

void QVRegisterViewController::protocolButtonClick() {
  agreeProtocol_ = !agreeProtocol_;
  form_.lock()->protocloButton->setImage(
      gfx::Image::named(agreeProtocol_ ? QStringLiteral("reg_ico_-select")
                                       : QStringLiteral("reg_ico_select_normal")),
      ui::ControlState::Normal);
  textDidChange();
}

// The code request's callbacks come here as well as the controls, so the form is tested before
// use.
void QVRegisterViewController::textDidChange() {
  if (const auto form = form_.lock()) form->registerButton->setEnabled(registerButtonEnable());
}

// A typed code alone is not enough: getCode_ must show that a code request has succeeded. Formats
// are left to registerAccount.
bool QVRegisterViewController::registerButtonEnable() const {
  const auto form = form_.lock();
  return form && agreeProtocol_ && !form->userNameField->text().isEmpty() &&
         !form->phoneField->text().isEmpty() && !form->validationField->text().isEmpty() &&
         getCode_ && !form->pwdField->text().isEmpty();
}

// The countdown follows the request: it is told before sending, started on success and told of a
// failure. An invalid number stops before the first step, so nothing is sent and the countdown is
// untouched. getCode_ turns true only on success, and the register button is then recomputed.
void QVRegisterViewController::getValidationCode() {
  const auto form = form_.lock();
  const QString phone = form->phoneField->text();
  if (!NSStringMatch::matchMobilePhone(phone)) {
    QVHUD::showErrorWithStatus(QStringLiteral("请输入有效手机号"));
    form->phoneField->becomeFirstResponder();
    return;
  }
  countdown_.requestWillSend();
  endEditing();
  kit_.request(Request::Code)
      .progress()
      .finally([this] { textDidChange(); })
      .send(
          QVUserTool::userSendCode, phone,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVModel> result) {
            getCode_ = true;
            countdown_.start();
            QVHUD::showSuccessWithStatus(result->msg.value_or(QString()));
            textDidChange();
          },
          [this](int status, const net::HeaderFields*, std::shared_ptr<QVError> error,
                 const net::Error&) {
            QVHUD::showErrorWithStatus(QVSignInFlow::failureText(status, error));
            countdown_.requestDidFail();
          },
          nullptr);
}

void QVRegisterViewController::readProtocol() {
  UIViewControllerPush::push(*this, ui::ViewController::create<QVUsingProcotolViewController>(),
                             true);
}

// Takes the checks in table order and stops at the first failure, so one message shows at a time
// and the cursor lands in the field to correct.
void QVRegisterViewController::registerAccount() {
  const auto form = form_.lock();
  const QString name = form->userNameField->text();
  const QString phone = form->phoneField->text();
  struct Check {
    bool passes;
    const char* text;
    ui::TextField* focus;
  };
  // A mobile number can be made up of characters a user name allows, so the second row turns it
  // away separately. The last row focuses the phone field because that is where getting a code
  // begins. All tests are evaluated as the array is built, before the loop.
  const Check checks[] = {
      {NSStringMatch::matchUserName(name), "用户名格式不正确", form->userNameField.get()},
      {!NSStringMatch::matchMobilePhone(name), "用户名不可以为手机号", form->userNameField.get()},
      {NSStringMatch::matchMobilePhone(phone), "手机号格式不正确", form->phoneField.get()},
      {!form->validationField->text().isEmpty(), "请输入验证码", form->validationField.get()},
      {NSStringMatch::matchPassword(form->pwdField->text()), "请设置正确格式密码",
       form->pwdField.get()},
      {getCode_, "请先获取验证码", form->phoneField.get()},
  };
  for (const Check& check : checks) {
    if (check.passes) continue;
    QVHUD::showErrorWithStatus(QString::fromUtf8(check.text));
    check.focus->becomeFirstResponder();
    return;
  }
  endEditing();
  registerUser();
}

// The single password field fills both password arguments. inforDic_ has no value in a plain
// registration and carries the platform's details after such a sign-in, so one request serves both
// forms.
void QVRegisterViewController::registerUser() {
  const auto form = form_.lock();
  const QString password = form->pwdField->text();
  kit_.request(Request::Register)
      .progress()
      .latch(QVAction::Submit)
      .send(
          QVUserTool::userWithName, form->userNameField->text(), form->phoneField->text(), password,
          password, form->validationField->text(), false, inforDic_,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUserModel> result) {
            QVHUD::dismiss();
            // A successful answer is not enough: if the session does not take the account, the
            // attempt is reported as failed, and neither the analytics event nor the exit follows.
            if (!QVLogin::loginInWithLoginUser(result)) {
              QVHUD::showErrorWithStatus(QStringLiteral("注册失败"));
              return;
            }
            svc::Analytics::shared().event(QStringLiteral("Register_iOS"));
            // Has to precede the exit, because popMainViewWithState stores the guide flag only
            // while this is false.
            isLogin_ = false;
            loginInOnMainThread();
          },
          [](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            QVHUD::showErrorWithStatus(QStringLiteral("注册失败"));
          },
          nullptr);
}

// The product status supplies a value and does not hold up the exit: a missing product or a failed
// request counts as false and still goes on.
void QVRegisterViewController::loginInOnMainThread() {
  kit_.request(Request::MarketStatus)
      .send(
          QVProductTool::productsStatusWithSymbol, QStringLiteral("EUR/USD"),
          [this](int, const net::HeaderFields&, std::shared_ptr<QVProductModel> result) {
            popMainViewWithState(result->product && result->product->status);
          },
          [this](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            popMainViewWithState(false);
          },
          nullptr);
}

// state reaches only the stored guide flag; the tab depends on isLoginHome_ alone. For example, a
// new account with state true and isLoginHome_ set stores true, dismisses the screen and then
// passes false to loginInWithState.
void QVRegisterViewController::popMainViewWithState(bool state) {
  if (!isLogin_) {
    auto& defaults = rt::UserDefaults::standard();
    defaults.setBool(SignInScreens::kNewGuideState, state);
    defaults.synchronize();
  }
  // Captures nothing, so it can still run after the dismissal has released this screen.
  const auto showTabs = [](bool fundsTab) {
    if (const auto app = AppDelegate::getInstance()) app->loginInWithState(fundsTab);
  };
  if (isLoginHome_) {
    dismissViewControllerAnimated(true, [showTabs] { showTabs(false); });
  } else {
    showTabs(true);
  }
}

// For an unregistered account this same form becomes the completion form, with no second screen
// pushed. The name is overwritten, with empty text if infor has none, so the button's conditions
// are tested again. inforDic_ is kept for registerUser to send.
void QVRegisterViewController::loginTopWithType(int type) {
  QVSignInFlow::signInWithPlatform(
      type, weak_from_this(),
      [this](const std::shared_ptr<QVUserModel>& result) {
        isLogin_ = true;
        authenticationWithUserInfor(result);
      },
      [this](const std::optional<net::Params>& infor) {
        isLogin_ = false;
        form_.lock()->userNameField->setText(inforText(infor, "username"));
        inforDic_ = infor;
        showCompletionForm();
        textDidChange();
      });
}

// Coming from loginTopWithType, isLogin_ is already true, so the exit leaves the guide flag as it
// was. Outcomes other than HasPhone do not start the exit.
void QVRegisterViewController::authenticationWithUserInfor(
    const std::shared_ptr<QVUserModel>& result) {
  if (QVSignInFlow::authenticate(*this, result) == QVSignInFlow::Outcome::HasPhone)
    loginInOnMainThread();
}
