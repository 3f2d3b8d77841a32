/*
 * Runs the name-and-password login and leads on to registration, password recovery or a platform
 * sign-in. Loading the view reads the stored remember-me choice, then builds the subviews without
 * positions; each layout pass places them from the current bounds. The button and the Return key
 * both end in login(), whose result, like that of a platform sign-in, goes through
 * authenticationWithUserInfor. The two text fields share one edit handler and one delegate and are
 * told apart by pointer. The remembered password is held by QVLogin, and is emptied from here on a
 * password edit and on leaving with remember-me off.
 */
#include "app/signin/QVLoginViewController.h"

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/core/widgets/UIButtonBackground.h"
#include "app/core/widgets/UIViewControllerStoryboard.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/session/QVLogin.h"
#include "app/signin/QVFindPasswordViewController.h"
#include "app/signin/QVRegisterViewController.h"
#include "app/signin/QVSignInFlow.h"
#include "app/signin/QVSignInMetrics.h"
#include "app/signin/QVThirdLoginView.h"
#include "app/signin/SignInScreens.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/layers/layer.h"

namespace {

constexpr double kBoxTop = 84;
constexpr double kBoxHeight = 76;
constexpr double kIconSide = 12;
constexpr double kFieldLeft = 37;
constexpr double kFieldHeight = 76 - 44 - 5;
constexpr double kSideInset = 15;
constexpr double kButtonHeight = 49;
constexpr double kSocialRowHeight = 120;

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QString::fromLatin1(text));
}

void setRememberedLook(ui::ImageView& check, bool remember) {
  check.setImage(gfx::Image::named(remember ? QStringLiteral("qv_login_checked")
                                            : QStringLiteral("qv_login_nochecked")));
}

void storeLoginHomeState(bool on) {
  auto& defaults = rt::UserDefaults::standard();
  defaults.setBool(SignInScreens::kLoginHomeState, on);
  defaults.synchronize();
}

}  // namespace

QVLoginViewController::QVLoginViewController() = default;

// The flag is cleared here and not in viewWillDisappear, because pushing registration or recovery
// hides this screen while the login is still open. It sits in the user defaults, so it would
// otherwise outlive the screen.
QVLoginViewController::~QVLoginViewController() {
  storeLoginHomeState(false);
  QVHUD::dismiss();
}

// creatLoginView draws the check image from remember_, so the stored choice is read first; scale_
// has to be set before the first layout pass sizes the social row.
void QVLoginViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  scale_ = QVSignInMetrics::scale();
  storeLoginHomeState(true);
  setupNavigation();
  remember_ = QVLogin::isCheckState();
  creatLoginView();
}

void QVLoginViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("登录界面"));
}

// Only the stored password is emptied. The text in the field stays, so coming back to this screen
// still allows a login with it.
void QVLoginViewController::viewWillDisappear(bool animated) {
  QVViewController::viewWillDisappear(animated);
  if (!remember_) QVLogin::setUserPassWord(QString());
}

void QVLoginViewController::setupNavigation() {
  setTitle(QStringLiteral("登录"));
  auto item = navigationItem();
  item->setLeftBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("chanel"), QString(), this, &QVLoginViewController::dismissSelf));
  const std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
  item->setRightBarButtonItem(ui::BarButtonItem::withTitle(
      QStringLiteral("注册"), ui::BarButtonItem::Style::Done,
      [this](ui::BarButtonItem&) { registerQuorvexWithRegType(); }, weakSelf));
  // The back item belongs to this screen but shows on the screens pushed over it, so the empty
  // title leaves them a bare arrow.
  item->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));
}

// Needs this screen to be owned by a shared_ptr already, because shared_from_this() throws
// otherwise; that rules out a call from the constructor.
std::shared_ptr<ui::TextField> QVLoginViewController::makeField(const QString& placeholder) {
  auto field = ui::View::create<ui::TextField>();
  field->setBackgroundColor(Qt::transparent);
  field->setFont(gfx::Font::system(16));
  field->setPlaceholder(placeholder);
  field->setDelegate(std::static_pointer_cast<QVLoginViewController>(shared_from_this()));
  QVBind::control(*field, ui::ControlEvent::EditingChanged, this,
                  &QVLoginViewController::changeText);
  return field;
}

// Adds the views back to front and leaves nearly all frames to viewDidLayoutSubviews. The icons
// are children of the root while the fields and the separator are children of the box, so their
// coordinates start from different origins.
void QVLoginViewController::creatLoginView() {
  const auto root = view();
  root->setBackgroundColor(hex("#eeeeee"));
  auto backgroundTap = std::make_shared<ui::TapGestureRecognizer>();
  QVBind::gesture(*backgroundTap, this, &QVLoginViewController::doTop);
  root->addGestureRecognizer(backgroundTap);

  inputBox_ = ui::View::create<ui::ImageView>();
  inputBox_->setBackgroundColor(Qt::white);
  inputBox_->setUserInteractionEnabled(true);
  inputBox_->layer().setCornerRadius(2.5);
  inputBox_->layer().setBorderWidth(0.5);
  inputBox_->layer().setBorderColor(hex("#cccccc"));
  root->addSubview(inputBox_);
  separator_ = ui::View::create<ui::View>();
  separator_->setBackgroundColor(hex("#cccccc"));
  inputBox_->addSubview(separator_);

  userIcon_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("qv_login_user")));
  root->addSubview(userIcon_);
  passwordIcon_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("qv_login_password")));
  root->addSubview(passwordIcon_);

  userNameTextField_ = makeField(QStringLiteral("邮箱/用户名/手机号"));
  userNameTextField_->setText(QVLogin::getUserName().value_or(QString()));
  userNameTextField_->setReturnKeyType(ui::ReturnKeyType::Next);
  userNameTextField_->setKeyboardType(ui::KeyboardType::EmailAddress);
  inputBox_->addSubview(userNameTextField_);

  passWordTextField_ = makeField(QStringLiteral("密码"));
  passWordTextField_->setText(QVLogin::getuserPassword().value_or(QString()));
  passWordTextField_->setAutocorrectionType(ui::TextAutocorrectionType::No);
  passWordTextField_->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
  passWordTextField_->setSecureTextEntry(true);
  passWordTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  passWordTextField_->setReturnKeyType(ui::ReturnKeyType::Join);
  inputBox_->addSubview(passWordTextField_);

  loginBtn_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  loginBtn_->setTitle(QStringLiteral("登录"), ui::ControlState::Normal);
  loginBtn_->titleLabel()->setFont(gfx::Font::system(18));
  UIButtonBackground::setupBackground(*loginBtn_);
  UIViewExtension::setupCorners(*loginBtn_, 5);
  // Reads both text fields, so they must exist and hold their prefilled text by now. A stored name
  // and password make the button usable at once; if one is missing it starts disabled.
  loginBtn_->setEnabled(loginButtonEnable());
  QVBind::control(*loginBtn_, ui::ControlEvent::TouchUpInside, this, &QVLoginViewController::login);
  root->addSubview(loginBtn_);

  checkIamgeView_ = ui::View::create<ui::ImageView>();
  setRememberedLook(*checkIamgeView_, remember_);
  checkIamgeView_->setBackgroundColor(Qt::transparent);
  checkIamgeView_->setUserInteractionEnabled(true);
  root->addSubview(checkIamgeView_);

  rememberLabel_ = ui::View::create<ui::Label>();
  // Only the size counts here: viewDidLayoutSubviews reads it back from the bounds and adds the
  // position. The leading spaces leave room for the check image, which the label overlaps.
  rememberLabel_->setFrame(QRectF(
      QPointF(), QVTool::formatFontSize(*rememberLabel_, QStringLiteral("     记住我"), 16)));
  QColor grey = hex("#999999");
  grey.setAlphaF(0.6);
  rememberLabel_->setTextColor(grey);
  rememberLabel_->setBackgroundColor(Qt::transparent);
  rememberLabel_->setUserInteractionEnabled(true);
  // The tap sits on the label alone. The label starts 5 points left of the check image and is
  // added after it, so it lies on top and takes touches aimed at the image too.
  auto rememberTap = std::make_shared<ui::TapGestureRecognizer>();
  QVBind::gesture(*rememberTap, this, &QVLoginViewController::changeCheckState);
  rememberLabel_->addGestureRecognizer(rememberTap);
  root->addSubview(rememberLabel_);

  findPasswordBtn_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  findPasswordBtn_->setBackgroundColor(Qt::transparent);
  findPasswordBtn_->setTitle(QStringLiteral("忘记密码?"), ui::ControlState::Normal);
  findPasswordBtn_->titleLabel()->setFont(gfx::Font::bold(14));
  findPasswordBtn_->setTitleColor(Qt::black, ui::ControlState::Normal);
  findPasswordBtn_->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Right);
  QVBind::control(*findPasswordBtn_, ui::ControlEvent::TouchUpInside, this,
                  &QVLoginViewController::findPassword);
  root->addSubview(findPasswordBtn_);

  thirdLoginView_ = QVThirdLoginView::initWithStyle(0);
  thirdLoginView_->setBackgroundColor(Qt::transparent);
  thirdLoginView_->setUserInteractionEnabled(true);
  thirdLoginView_->setThirdLoginBlock(
      QVBind::block<int>(this, &QVLoginViewController::loginTopWithType));
  root->addSubview(thirdLoginView_);
}

// Recomputes the frames from the current bounds, so a size change needs no other code. In root
// coordinates the box runs from 84 to 160, with its middle at 122.
void QVLoginViewController::viewDidLayoutSubviews() {
  QVViewController::viewDidLayoutSubviews();
  const QRectF area = view()->bounds();
  const double width = area.width();
  const QRectF box(0, kBoxTop, width, kBoxHeight);
  inputBox_->setFrame(box);
  separator_->setFrame(QRectF(15, 37.75, width - 15, 0.5));
  // The 12-point icons are centred 19 points, a quarter of the box, above and below its middle: at
  // 103 and 141, with tops at 97 and 135.
  const double boxMiddle = box.center().y();
  userIcon_->setFrame(QRectF(15, boxMiddle - 19 - kIconSide / 2, kIconSide, kIconSide));
  passwordIcon_->setFrame(QRectF(15, boxMiddle + 19 - kIconSide / 2, kIconSide, kIconSide));
  userNameTextField_->setFrame(QRectF(kFieldLeft, 5, width - kFieldLeft, kFieldHeight));
  passWordTextField_->setFrame(QRectF(kFieldLeft, 44, width - kFieldLeft, kFieldHeight));
  // The password field is placed relative to the box, so the box's top is added back: 84 + 44 + 27
  // = 155. The login button then runs from 175 to 224.
  const double passwordBottom = box.top() + 44 + kFieldHeight;
  loginBtn_->setFrame(
      QRectF(kSideInset, passwordBottom + 20, width - 2 * kSideInset, kButtonHeight));
  // The bottom edge is 100 points below the box, at 260, so the middle is at 254. The label and
  // the recovery button are centred on it, the button from 244 to 264.
  const QRectF check(18, box.bottom() + 100 - kIconSide, kIconSide, kIconSide);
  checkIamgeView_->setFrame(check);
  const QSizeF labelSize = rememberLabel_->bounds().size();
  rememberLabel_->setFrame(QRectF(check.left() - 5, check.center().y() - labelSize.height() / 2,
                                  labelSize.width(), labelSize.height()));
  findPasswordBtn_->setFrame(QRectF(width - 15 - 70, check.center().y() - 10, 70, 20));
  const double rowHeight = kSocialRowHeight * scale_;
  thirdLoginView_->setFrame(QRectF(0, area.height() - rowHeight, width, rowHeight));
}

// --- Actions

void QVLoginViewController::dismissSelf() {
  view()->endEditing(true);
  userNameTextField_->resignFirstResponder();
  passWordTextField_->resignFirstResponder();
  dismissViewControllerAnimated(true);
}

void QVLoginViewController::registerQuorvexWithRegType() {
  registerQuorvexWithRegType(1, std::nullopt);
}

// Type 0 is the completion form after a platform sign-in and takes infor along; for other types
// infor is ignored. Both values are set before the push, because the registration screen reads
// them while its view loads. If the storyboard yields no controller, nothing is pushed.
void QVLoginViewController::registerQuorvexWithRegType(int type,
                                                       const std::optional<net::Params>& infor) {
  auto registration = UIViewControllerStoryboard::initialViewControllerviewWithStoryboardName<
      QVRegisterViewController>(SignInScreens::kRegisterStoryboard);
  if (!registration) return;
  registration->setRegisterType(type);
  if (type == 0) registration->setInforDic(infor);
  UIViewControllerPush::push(*this, registration, true);
}

void QVLoginViewController::findPassword() {
  UIViewControllerPush::push(*this, ui::ViewController::create<QVFindPasswordViewController>(),
                             true);
}

// The branches clear different things: a name edit empties the password field but not the stored
// password, a password edit forgets the stored one but not the field. After a name edit the button
// is therefore disabled, whatever the name.
void QVLoginViewController::changeText(ui::Control& field) {
  if (&field == userNameTextField_.get()) {
    passWordTextField_->setText(QString());
  } else if (&field == passWordTextField_.get()) {
    QVLogin::setUserPassWord(QString());
  }
  loginBtn_->setEnabled(loginButtonEnable());
}

bool QVLoginViewController::loginButtonEnable() const {
  return !userNameTextField_->text().isEmpty() && !passWordTextField_->text().isEmpty();
}

// Return bypasses the button and so its enabled state, which is why login() tests both fields
// again.
bool QVLoginViewController::textFieldShouldReturn(ui::TextField& field) {
  if (&field == userNameTextField_.get()) {
    passWordTextField_->becomeFirstResponder();
  } else if (&field == passWordTextField_.get()) {
    login();
  }
  return true;
}

void QVLoginViewController::doTop() {
  view()->endEditing(true);
}

// Saves the choice at once but leaves the stored password to viewWillDisappear, so switching off
// and on again before leaving does not lose it.
void QVLoginViewController::changeCheckState() {
  remember_ = !remember_;
  setRememberedLook(*checkIamgeView_, remember_);
  QVLogin::setCheckState(remember_);
}

void QVLoginViewController::login() {
  if (userNameTextField_->text().isEmpty()) {
    userNameTextField_->setText(QString());
    QVHUD::showErrorWithStatus(QStringLiteral("邮箱/用户名不可以为空哦"));
    return;
  }
  if (passWordTextField_->text().isEmpty()) {
    passWordTextField_->setText(QString());
    QVHUD::showErrorWithStatus(QStringLiteral("密码不可以为空哦"));
    return;
  }
  loginInToQvxVelWithName(userNameTextField_->text(), passWordTextField_->text());
  view()->endEditing(true);
}

void QVLoginViewController::loginInToQvxVelWithName(const QString& name, const QString& password) {
  QVSignInFlow::sendLogin(kit_, name, password, [this](const std::shared_ptr<QVUserModel>& result) {
    authenticationWithUserInfor(result);
  });
}

void QVLoginViewController::authenticationWithUserInfor(
    const std::shared_ptr<QVUserModel>& result) {
  if (QVSignInFlow::authenticate(*this, result) == QVSignInFlow::Outcome::HasPhone)
    loginInOnMainThread();
}

void QVLoginViewController::loginInOnMainThread() {
  // A copy: the block may release this screen's last owner.
  if (auto block = loginBlock_) block();
  ui::NavigationController* navigation = navigationController();
  // Dismissal is asked of the stack's root, so it closes the whole login and not just the top
  // screen; without a navigation controller this screen is used. The cast gives both arms one
  // lvalue type, so the reference binds to an existing controller.
  ui::ViewController& first = navigation && !navigation->viewControllers().empty()
                                  ? *navigation->viewControllers().front()
                                  : static_cast<ui::ViewController&>(*this);
  first.dismissViewControllerAnimated(true);
}

// Both callbacks hold a bare this, so a weak pointer to the screen goes along with them. A
// registered account joins the path of a password login; otherwise infor opens registration as
// type 0.
void QVLoginViewController::loginTopWithType(int type) {
  QVSignInFlow::signInWithPlatform(
      type, weak_from_this(),
      [this](const std::shared_ptr<QVUserModel>& result) { authenticationWithUserInfor(result); },
      [this](const std::optional<net::Params>& infor) { registerQuorvexWithRegType(0, infor); });
}
