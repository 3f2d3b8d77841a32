/*
 * Drives the phone-binding form from input to exit: a successful bind replaces the window's root,
 * while giving up signs the account out. loadView creates the form, viewDidLoad styles it and
 * wires its buttons, and scrolling then sets the opacity of the bar and the title together.
 * Requests go through kit_, and their answers act on the countdown, the form or the whole screen.
 * The form is held weakly and owned by the view tree; the title label is shared by the scrolling,
 * appearance and agreement code, which change its alpha and colour separately.
 */
#include "app/signin/QVValidationViewController.h"

#include <algorithm>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/base/AppDelegate.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/NSStringMatch.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/core/widgets/UINavigationBarTransparent.h"
#include "app/session/QVLogin.h"
#include "app/session/QVLoginKeys.h"
#include "app/signin/QVSignInFlow.h"
#include "app/signin/QVUsingProcotolViewController.h"
#include "app/signin/QVValidationForm.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/window.h"

namespace {

enum class Request { Code, Bind, Logout };

// The countdown, buttons, agreement text and strip take their red from here. QVValidationForm
// writes the same colour as 0xdf, 0x30, 0x1b for its fill, so the two must change together.
QColor bindRed() {
  return QVTool::colorWithHexString(QStringLiteral("#df301b"));
}

}  // namespace

QVValidationViewController::QVValidationViewController()
    : countdown_(QVCodeCountdown::backgroundStyle(bindRed(), Qt::lightGray)) {}

QVValidationViewController::~QVValidationViewController() = default;

double QVValidationViewController::fadeFactor(double y) {
  // An offset of −8.5 gives 24.5 / 49 = 0.5, and a resting offset of 0 gives about 0.67. Clamping
  // keeps bounces at either end within the valid range of an opacity.
  return std::clamp((y + 33) / 49, 0.0, 1.0);
}

void QVValidationViewController::loadView() {
  auto root = ui::View::create<ui::View>();
  root->setBackgroundColor(Qt::white);
  auto form = ui::View::create<QVValidationForm>();
  root->addSubview(form);
  form->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  // The weak pointer stays valid because root, which setView hands to the controller, holds the
  // form as a subview.
  form_ = form;
  setView(root);
}

void QVValidationViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  using Self = QVValidationViewController;
  const auto form = form_.lock();
  const auto self = std::static_pointer_cast<Self>(shared_from_this());
  // From here scroll callbacks can arrive, although the title label is only made by configNavi at
  // the end; scrollViewDidScroll therefore tests for it.
  form->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(self));

  setupFieldStyle(*form->phoneField, QStringLiteral("mobile"));
  setupFieldStyle(*form->phoneValidationField, QStringLiteral("qv_login_password"));
  for (const auto& button : {form->phoneValidationButton, form->registerButton}) {
    button->layer().setCornerRadius(3);
    button->setClipsToBounds(true);
    button->setBackgroundColor(bindRed());
  }
  // The countdown gets its button before the tap is wired, so getPhoneCode finds it in place.
  countdown_.setButton(form->phoneValidationButton);
  QVBind::control(*form->phoneValidationButton, ui::ControlEvent::TouchUpInside, this,
                  &Self::getPhoneCode);
  QVBind::control(*form->registerButton, ui::ControlEvent::TouchUpInside, this,
                  &Self::registerAccount);

  // Zero lifts the line limit, letting the agreement text wrap into the two-line height the form
  // reserves.
  form->linkButton->titleLabel()->setNumberOfLines(0);
  form->linkButton->setAttributedTitle(QVSignInFlow::agreementText(11, Qt::darkGray, bindRed()),
                                       ui::ControlState::Normal);
  // Same text and size as the normal state, with dark grey in place of red, so the coloured part
  // dims while pressed.
  form->linkButton->setAttributedTitle(QVSignInFlow::agreementText(11, Qt::darkGray, Qt::darkGray),
                                       ui::ControlState::Highlighted);
  QVBind::control(*form->linkButton, ui::ControlEvent::TouchUpInside, this, &Self::readProtocol);
  configNavi();
}

void QVValidationViewController::setupFieldStyle(ui::TextField& field,
                                                 const QString& leftImageName) {
  field.layer().setCornerRadius(2.5);
  field.layer().setBorderWidth(0.5);
  field.layer().setBorderColor(QVTool::colorWithHexString(QStringLiteral("#cccccc")));
  field.setClipsToBounds(true);
  const gfx::Image icon = gfx::Image::named(leftImageName);
  auto holder = ui::View::create<ui::ImageView>(icon);
  holder->setContentMode(ui::ContentMode::Center);
  const double height = icon.size().height();
  // The holder is 20 points wider than the icon is tall. A square 24-point icon gets a 44 × 24
  // holder and, being centred, 10 points of space on each side.
  holder->setFrame(QRectF(0, 0, height + 20, height));
  field.setLeftView(holder);
  field.setLeftViewMode(ui::TextFieldViewMode::Always);
  // An empty view without a size, so the field brings no visible bar of its own above the
  // keyboard.
  field.setInputAccessoryView(ui::View::create<ui::View>());
  field.setDelegate(std::weak_ptr<ui::TextFieldDelegate>(
      std::static_pointer_cast<QVValidationViewController>(shared_from_this())));
}

void QVValidationViewController::configNavi() {
  titleLabel_ = ui::View::create<ui::Label>();
  titleLabel_->setText(QStringLiteral("验证信息"));
  titleLabel_->setTextColor(Qt::white);
  titleLabel_->setFont(gfx::Font::bold(17));
  // Must follow the text and the font, since the label's size is computed from both.
  titleLabel_->sizeToFit();
  auto item = navigationItem();
  item->setTitleView(titleLabel_);
  // The back item belongs to the page pushed on top of this one, so the agreement page shows a
  // back button without text.
  item->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));
  // This item does more than close the screen: dismiss also signs the account out.
  item->setLeftBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("chanel"), QString(), this, &QVValidationViewController::dismiss));
}

void QVValidationViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (ui::NavigationController* navigation = navigationController())
    UINavigationBarTransparent::transparent(*navigation->navigationBar());
  // Starts hidden whatever the offset is; the next scroll callback sets the alpha from the
  // position. The label exists by now because viewDidLoad made it.
  titleLabel_->setAlpha(0);
}

void QVValidationViewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  titleLabel_->setAlpha(0);
  // Restores the colour that readProtocol made transparent, once the return to this screen has
  // finished.
  titleLabel_->setTextColor(Qt::white);
}

void QVValidationViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  endEditing();
}

void QVValidationViewController::endEditing() {
  // The test avoids asking for the view of a controller that has not loaded one.
  if (isViewLoaded()) view()->endEditing(true);
}

void QVValidationViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // One factor serves the bar and the title, so they fade in step. Without a navigation controller
  // the title alone follows.
  const double factor = fadeFactor(scrollView.contentOffset().y());
  if (ui::NavigationController* navigation = navigationController())
    UINavigationBarTransparent::setTransparency(*navigation->navigationBar(), factor);
  if (titleLabel_) titleLabel_->setAlpha(factor);
}

void QVValidationViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
  endEditing();
}

bool QVValidationViewController::textFieldShouldReturn(ui::TextField& field) {
  const auto form = form_.lock();
  // Fields are told apart by address. Return in the phone field moves on to the code; in the code
  // field it only closes the keyboard and does not submit.
  if (&field == form->phoneField.get()) {
    form->phoneValidationField->becomeFirstResponder();
  } else {
    endEditing();
  }
  return true;
}

// --- Actions

void QVValidationViewController::getPhoneCode() {
  const auto form = form_.lock();
  // Checked before the countdown is told of a request, so a bad number leaves the button's state
  // alone and sends nothing.
  if (!NSStringMatch::matchMobilePhone(form->phoneField->text())) {
    QVHUD::showErrorWithStatus(QStringLiteral("请输入有效手机号"));
    form->phoneField->becomeFirstResponder();
    return;
  }
  // Each call here is followed by start on success or requestDidFail on failure; a new way out of
  // the request must keep that pairing.
  countdown_.requestWillSend();
  kit_.request(Request::Code)
      .progress()
      .send(
          QVUserTool::userSendCode, form->phoneField->text(),
          [this](int, const net::HeaderFields&, std::shared_ptr<QVModel> result) {
            // Counting begins with the server's acceptance, not with the tap, so waiting for the
            // answer does not use up the countdown.
            countdown_.start();
            // Locked again because the answer arrives later, when the form may be gone.
            if (const auto shown = form_.lock())
              shown->phoneValidationField->becomeFirstResponder();
            QVHUD::showSuccessWithStatus(result->msg.value_or(QString()));
          },
          [this](int status, const net::HeaderFields*, std::shared_ptr<QVError> error,
                 const net::Error&) {
            QVHUD::showErrorWithStatus(QVSignInFlow::failureText(status, error));
            countdown_.requestDidFail();
          },
          nullptr);
}

void QVValidationViewController::registerAccount() {
  endEditing();
  uploadPhone();
}

void QVValidationViewController::uploadPhone() {
  // The latch refuses a second bind while one is under way, even if this is called by a route
  // other than the disabled button.
  if (kit_.isActing(QVAction::Bind)) return;
  const auto form = form_.lock();
  // Copied now so that the number stored after success is the one sent, even if the field is
  // edited in the meantime.
  const QString phone = form->phoneField->text();
  // Held weakly so the pending request does not prolong the button's life; after a successful bind
  // the screen may already be gone.
  const std::weak_ptr<ui::Button> bindButton = form->registerButton;
  form->registerButton->setEnabled(false);
  kit_.request(Request::Bind)
      .latch(QVAction::Bind)
      .finally([bindButton] {
        if (const auto button = bindButton.lock()) button->setEnabled(true);
      })
      .send(
          QVUserTool::userUpdatePhoneWithPhone, phone, form->phoneValidationField->text(),
          [this, phone](int, const net::HeaderFields&, std::shared_ptr<QVModel>) {
            loginInOnMainThread(phone);
          },
          nullptr, nullptr);
}

void QVValidationViewController::loginInOnMainThread(const QString& phone) {
  QVHUD::dismiss();
  const auto app = AppDelegate::getInstance();
  // The new root is installed before the dismissal, so the main interface already lies beneath
  // when this screen goes. Without an application object or a window that step is skipped and the
  // rest still runs.
  if (const auto tabBar = app ? app->makeMainTabBar() : nullptr) {
    if (const auto window = app->window()) window->setRootViewController(tabBar);
  }
  dismissViewControllerAnimated(false);
  // The user is optional: with none set, the phone is not recorded in memory, but the stored flag
  // is still removed.
  if (user_ && user_->user) user_->user->phone = phone;
  auto& defaults = rt::UserDefaults::standard();
  defaults.removeObject(QVLoginKeys::kNotHavePhone);
  defaults.synchronize();
}

void QVValidationViewController::dismiss() {
  // The local sign-out sits in finally, not in a success handler, so an unreachable server cannot
  // hold the user on this screen. It also has to follow the request, which is sent with the token.
  kit_.request(Request::Logout)
      .progress()
      .finally([this] {
        QVHUD::dismiss();
        QVLogin::loginOut();
        dismissViewControllerAnimated(true);
      })
      .send(QVUserTool::userLogoutWithSuccess, nullptr, nullptr, nullptr);
}

void QVValidationViewController::readProtocol() {
  auto page = ui::ViewController::create<QVUsingProcotolViewController>();
  auto strip = ui::View::create<ui::View>();
  strip->setBackgroundColor(bindRed());
  // Asking for the view here loads the page before it is pushed. That view is the web view itself,
  // so the strip lies on top of the document.
  page->view()->addSubview(strip);
  strip->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().right().top().equalTo(0);
    make.height().equalTo(64);
  });
  // The colour is cleared instead of the alpha because a scroll callback during the transition
  // would set the alpha again. viewDidAppear brings the white back.
  titleLabel_->setTextColor(Qt::transparent);
  UIViewControllerPush::push(*this, page, true);
}
