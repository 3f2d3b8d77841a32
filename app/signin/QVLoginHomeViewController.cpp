/*
 * Runs the sign-in page from loading to the switch into the main interface. viewDidLoad reads the
 * remember-me state, builds the table with its bands and then wires their controls; the field,
 * keyboard and login handlers use the bands unchecked, so they need that step done. Password and
 * social sign-in both end in authenticationWithUserInfor, which enters the app through AppDelegate
 * when the account has a phone. isChecked_ is shared between the checkbox, the stored setting and
 * viewWillDisappear, where it decides whether the stored password is emptied.
 */
#include "app/signin/QVLoginHomeViewController.h"

#include <QPainter>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/AppDelegate.h"
#include "app/base/MainNavigationController.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/widgets/UIViewControllerStoryboard.h"
#include "app/session/QVLogin.h"
#include "app/signin/QVFindPasswordViewController.h"
#include "app/signin/QVLoginHomeBands.h"
#include "app/signin/QVRegisterViewController.h"
#include "app/signin/QVSignInFlow.h"
#include "app/signin/QVThirdLoginView.h"
#include "app/signin/SignInScreens.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/containers/table_view_cell.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/keyboard.h"

namespace {

// Seconds for moving the table, followed by the two distances in points. The password line sits
// lower on the page, so it gets the larger lift.
constexpr double kKeyboardAnimation = 0.5;
constexpr double kNameLift = 50;
constexpr double kPasswordLift = 100;

// The page's background: its image tiled from the top left.
class TiledBackground : public ui::View {
 public:
  explicit TiledBackground(gfx::Image image) : image_(std::move(image)) {}
  // A null image paints nothing, so the page still works without the picture, on the root view's
  // own background.
  void draw(QPainter& painter, const QRectF& rect) override {
    if (!image_.isNull()) painter.fillRect(rect, gfx::patternBrush(image_));
  }

 private:
  gfx::Image image_;
};

double screenHeight() {
  return rt::Device::current().screenSize().height();
}

}  // namespace

QVLoginHomeViewController::QVLoginHomeViewController() = default;
QVLoginHomeViewController::~QVLoginHomeViewController() = default;

// Null until buildTable has created the band; the same holds for passWordTextField.
std::shared_ptr<ui::TextField> QVLoginHomeViewController::userNameTextField() const {
  return inputs_ ? inputs_->userNameTextField : nullptr;
}

std::shared_ptr<ui::TextField> QVLoginHomeViewController::passWordTextField() const {
  return inputs_ ? inputs_->passWordTextField : nullptr;
}

// The order is fixed: wireControls paints isChecked_ and dereferences the bands that buildTable
// creates.
void QVLoginHomeViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  isChecked_ = QVLogin::isCheckState();
  // liftTable sets absolute insets and cancelKeyboard takes a top inset other than 0 as a lifted
  // table, so no automatic inset may be added.
  setAutomaticallyAdjustsScrollViewInsets(false);
  buildTable();
  wireControls();
}

void QVLoginHomeViewController::buildTable() {
  const auto root = view();
  auto background =
      ui::View::create<TiledBackground>(gfx::Image::named(QStringLiteral("login_bg")));
  // Added before the table, so it lies behind it; the table and cells are transparent to let it
  // show.
  root->addSubview(background);
  background->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });

  tableView_ = ui::View::create<ui::TableView>();
  tableView_->setBackgroundColor(Qt::transparent);
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  root->addSubview(tableView_);

  const double width = rt::Device::current().screenSize().width();
  const double height = screenHeight();
  header_ = ui::View::create<QVLoginHomeHeader>();
  // The frame is set before the band is handed over, since a table view takes the height of its
  // header and footer from their frames. On a screen 960 high, header and footer take 300 and 180,
  // leaving 480 for the two rows.
  header_->setFrame(QRectF(0, 0, width, height * 5 / 16));
  tableView_->setTableHeaderView(header_);
  footer_ = ui::View::create<QVLoginHomeFooter>();
  footer_->setFrame(QRectF(0, 0, width, height * 3 / 16));
  tableView_->setTableFooterView(footer_);

  inputs_ = ui::View::create<QVLoginHomeInputs>();
  // Both cells are built once and kept as members, so typed text and wired controls survive a
  // table reload.
  inputsCell_ = makeCell(inputs_);
  buttons_ = ui::View::create<QVLoginHomeButtons>();
  buttonsCell_ = makeCell(buttons_);

  // The table gets weak references because this controller owns it; strong ones would form a
  // cycle. shared_from_this needs the controller to be held by a shared_ptr already, so this
  // cannot run from the constructor.
  auto self = std::static_pointer_cast<QVLoginHomeViewController>(shared_from_this());
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  auto tableTap = std::make_shared<ui::TapGestureRecognizer>();
  // Touches still reach the controls underneath, so a tap on a button both works the button and
  // lowers the keyboard.
  tableTap->setCancelsTouchesInView(false);
  QVBind::gesture(*tableTap, this, &QVLoginHomeViewController::cancelKeyboard);
  tableView_->addGestureRecognizer(tableTap);
}

std::shared_ptr<ui::TableViewCell> QVLoginHomeViewController::makeCell(
    std::shared_ptr<ui::View> content) {
  auto cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, QString());
  cell->setBackgroundColor(Qt::transparent);
  cell->contentView()->setBackgroundColor(Qt::transparent);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->contentView()->addSubview(content);
  // Pins the band to the cell, so the row height from heightForRowAtIndexPath becomes the height
  // the band lays itself out in.
  content->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  return cell;
}

void QVLoginHomeViewController::wireControls() {
  using Self = QVLoginHomeViewController;
  QVBind::control(*header_->browseButton, ui::ControlEvent::TouchUpInside, this, &Self::gotoMianVC);

  const auto self = std::static_pointer_cast<Self>(shared_from_this());
  // Both fields share the handlers; these tell them apart by comparing addresses.
  for (const auto& field : {inputs_->userNameTextField, inputs_->passWordTextField}) {
    field->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self));
    QVBind::control(*field, ui::ControlEvent::EditingChanged, this, &Self::changeText);
  }
  // Prefills from the stored login; a missing value becomes an empty string.
  inputs_->userNameTextField->setText(QVLogin::getUserName().value_or(QString()));
  inputs_->passWordTextField->setText(QVLogin::getuserPassword().value_or(QString()));

  buttons_->setChecked(isChecked_);
  QVBind::control(*buttons_->checkBtn, ui::ControlEvent::TouchUpInside, this, &Self::check);
  auto labelTap = std::make_shared<ui::TapGestureRecognizer>();
  // Tapping the label does the same as tapping the box, which gives a larger target.
  QVBind::gesture(*labelTap, this, &Self::check);
  buttons_->rememberLabel->addGestureRecognizer(labelTap);
  QVBind::control(*buttons_->findPasswordBtn, ui::ControlEvent::TouchUpInside, this,
                  &Self::gotoFindPassword);
  QVBind::control(*buttons_->loginBtn, ui::ControlEvent::TouchUpInside, this, &Self::gotoLogin);
  QVBind::control(*buttons_->registerBtn, ui::ControlEvent::TouchUpInside, this,
                  &Self::gotoRegister);
  // Worked out once from the prefilled texts, so a stored name and password enable the button
  // without any typing. changeText repeats the same test after each edit.
  buttons_->loginBtn->setEnabled(!inputs_->userNameTextField->text().isEmpty() &&
                                 !inputs_->passWordTextField->text().isEmpty());

  footer_->thirdLoginView->setThirdLoginBlock(QVBind::block<int>(this, &Self::thirdLoginWithType));
}

void QVLoginHomeViewController::viewDidLayoutSubviews() {
  ui::ViewController::viewDidLayoutSubviews();
  // The table has no constraints, so its frame has to follow the view on every layout pass.
  tableView_->setFrame(view()->bounds());
}

void QVLoginHomeViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // The pointer is null when the page is not inside a navigation controller.
  if (ui::NavigationController* navigation = navigationController())
    navigation->setNavigationBarHidden(true, animated);
  ui::Application::shared().setStatusBarHidden(true, true);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("登录界面"));
}

void QVLoginHomeViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  ui::Application::shared().setStatusBarHidden(false, false);
  // Runs whenever the page goes away, also when another screen is pushed over it. Without
  // remember-me only the stored password is emptied; the text in the field stays.
  if (!isChecked_) QVLogin::setUserPassWord(QString());
}

// --- Table

int QVLoginHomeViewController::numberOfRowsInSection(ui::TableView&, int) {
  return 2;
}

std::shared_ptr<ui::TableViewCell> QVLoginHomeViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& path) {
  // Any row other than 0 gets the buttons cell, which is enough with the two rows reported above.
  return path.row == 0 ? inputsCell_ : buttonsCell_;
}

double QVLoginHomeViewController::heightForRowAtIndexPath(ui::TableView&,
                                                          const ui::IndexPath& path) {
  // Must stay in step with the header and footer heights in buildTable. On a screen 960 high the
  // rows are 160 and 320, filling the 480 that those bands leave.
  return path.row == 0 ? screenHeight() / 6 : screenHeight() / 3;
}

void QVLoginHomeViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
  cancelKeyboard();
}

// --- Fields and keyboard

void QVLoginHomeViewController::changeText(ui::Control& field) {
  if (&field == inputs_->userNameTextField.get()) {
    inputs_->passWordTextField->setText(QString());
  } else if (&field == inputs_->passWordTextField.get()) {
    QVLogin::setUserPassWord(QString());
  }
  buttons_->loginBtn->setEnabled(!inputs_->userNameTextField->text().isEmpty() &&
                                 !inputs_->passWordTextField->text().isEmpty());
}

void QVLoginHomeViewController::textFieldDidBeginEditing(ui::TextField& field) {
  // The lift makes room for the phone's keys; a computer's keyboard takes none.
  if (ui::Keyboard::shared().isHardware()) return;
  // Moving from name to password calls this again, so the lift goes from 50 to 100 without
  // returning to 0 in between.
  liftTable(&field == inputs_->passWordTextField.get() ? kPasswordLift : kNameLift);
}

// Return in the name field moves the focus on; in the password field it submits. This path does
// not depend on the login button being enabled, so gotoLogin checks for empty texts itself.
bool QVLoginHomeViewController::textFieldShouldReturn(ui::TextField& field) {
  if (&field == inputs_->userNameTextField.get()) {
    inputs_->passWordTextField->becomeFirstResponder();
  } else if (&field == inputs_->passWordTextField.get()) {
    view()->endEditing(true);
    gotoLogin();
  }
  return true;
}

// Moves the table up by lift points; 0 restores it. The content is as high as the screen, so on a
// full-screen table a lift of 100 makes both the lowest and the highest resting offset 100: the
// table stays lifted and does not spring back. The closure holds the table weakly, so a running
// animation does not keep it alive.
void QVLoginHomeViewController::liftTable(double lift) {
  const std::weak_ptr<ui::TableView> table = tableView_;
  ui::animate(kKeyboardAnimation, [table, lift] {
    if (const auto shown = table.lock()) {
      shown->setContentInset({-lift, 0, lift, 0});
      shown->setContentOffset(QPointF(0, lift));
    }
  });
}

void QVLoginHomeViewController::cancelKeyboard() {
  inputs_->userNameTextField->resignFirstResponder();
  inputs_->passWordTextField->resignFirstResponder();
  // Skips the animation when the table is already at rest, since this runs on every tap and drag.
  // The offset is tested too, so a table that was merely scrolled also returns.
  if (tableView_->contentInset().top != 0 || tableView_->contentOffset().y() != 0) liftTable(0);
}

// --- Actions

void QVLoginHomeViewController::gotoMianVC() {
  auto& defaults = rt::UserDefaults::standard();
  defaults.setBool(SignInScreens::kLoginHomeState, false);
  defaults.synchronize();
  if (const auto app = AppDelegate::getInstance()) app->loginInWithState(false);
}

void QVLoginHomeViewController::gotoRegister() {
  registerQuorvexWithRegType(1, std::nullopt);
}

// Type 0 comes from social sign-in and carries its data in infor; for other types infor is
// ignored, as with the type 1 and nullopt of gotoRegister. The screen is configured before it is
// presented, and nothing happens if the storyboard yields no controller.
void QVLoginHomeViewController::registerQuorvexWithRegType(
    int type, const std::optional<net::Params>& infor) {
  auto registration = UIViewControllerStoryboard::initialViewControllerviewWithStoryboardName<
      QVRegisterViewController>(SignInScreens::kRegisterStoryboard);
  if (!registration) return;
  registration->setRegisterType(type);
  if (type == 0) registration->setInforDic(infor);
  registration->setIsLoginHome(true);
  presentViewController(ui::ViewController::create<MainNavigationController>(registration), true);
}

// Pushed onto this page's own navigation stack, unlike registration, which is presented in a new
// one.
void QVLoginHomeViewController::gotoFindPassword() {
  UIViewControllerPush::push(*this, ui::ViewController::create<QVFindPasswordViewController>(),
                             true);
}

// Updates the member, the picture and the stored setting together so they cannot drift apart. The
// stored password is not touched until viewWillDisappear.
void QVLoginHomeViewController::check() {
  isChecked_ = !isChecked_;
  buttons_->setChecked(isChecked_);
  QVLogin::setCheckState(isChecked_);
}

// Checks the name first and stops at the first empty text, so one message is shown at a time. The
// texts are not trimmed: a name of one space passes.
void QVLoginHomeViewController::gotoLogin() {
  const QString name = inputs_->userNameTextField->text();
  const QString password = inputs_->passWordTextField->text();
  if (name.isEmpty()) {
    QVHUD::showErrorWithStatus(QStringLiteral("邮箱/用户名不可以为空哦"));
    return;
  }
  if (password.isEmpty()) {
    QVHUD::showErrorWithStatus(QStringLiteral("密码不可以为空哦"));
    return;
  }
  loginInToQvxVelWithName(name, password);
  cancelKeyboard();
}

void QVLoginHomeViewController::loginInToQvxVelWithName(const QString& name,
                                                        const QString& password) {
  QVSignInFlow::sendLogin(kit_, name, password, [this](const std::shared_ptr<QVUserModel>& result) {
    authenticationWithUserInfor(result);
  });
}

void QVLoginHomeViewController::authenticationWithUserInfor(
    const std::shared_ptr<QVUserModel>& result) {
  // Only HasPhone continues from here. For other outcomes this method does nothing more;
  // authenticate has been given the screen to work with.
  if (QVSignInFlow::authenticate(*this, result) == QVSignInFlow::Outcome::HasPhone)
    loginInOnMainThread();
}

void QVLoginHomeViewController::loginInOnMainThread() {
  // Calls straight through on the caller's thread. It passes the same false as gotoMianVC but
  // leaves the kLoginHomeState flag alone.
  if (const auto app = AppDelegate::getInstance()) app->loginInWithState(false);
}

// Two ways out: a user result joins the password sign-in path, while platform data without one
// opens registration as type 0 with that data passed along.
void QVLoginHomeViewController::thirdLoginWithType(int type) {
  QVSignInFlow::signInWithPlatform(
      type, weak_from_this(),
      [this](const std::shared_ptr<QVUserModel>& result) { authenticationWithUserInfor(result); },
      [this](const std::optional<net::Params>& infor) { registerQuorvexWithRegType(0, infor); });
}
