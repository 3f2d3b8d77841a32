/*
 * Builds a two-field form in code and sends a password reset from it. viewDidLoad creates the
 * fields and the button, and every editing event of either field then runs
 * changeSubmitButtonStatus, which decides whether the button can fire submit. submit checks the
 * texts locally before it sends the request, together with the phone, address and code, which have
 * to be set through the setters by then. The controls are kept as weak references only, so each
 * handler locks them before use.
 */
#include "app/signin/QVSettingNewPasswordViewController.h"

#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/NSStringMatch.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/widgets/UIButtonBackground.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/signin/QVFindPasswordField.h"
#include "app/signin/QVSignInFlow.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/constraint.h"

namespace {

constexpr double kFieldHeight = 46.5;

}  // namespace

void QVSettingNewPasswordViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
  setTitle(QStringLiteral("设置新密码"));
  configView();
}

// Each control hangs from the one above, so they are created top to bottom and added to the view
// before their constraints are made. The password field covers 76 to 122.5, the confirmation
// starts 12 lower at 134.5 and ends at 181, and the button runs from 201 to 250.
void QVSettingNewPasswordViewController::configView() {
  const auto root = view();
  auto password = addFieldWithPlaceholder(QStringLiteral("新密码"));
  password->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(12);
    make.right().equalTo(-12);
    make.top().equalTo(76);
    make.height().equalTo(kFieldHeight);
  });
  auto confirm = addFieldWithPlaceholder(QStringLiteral("确认密码"));
  confirm->makeConstraints([&password](ui::ConstraintMaker& make) {
    make.left().equalTo(12);
    make.right().equalTo(-12);
    make.top().equalTo(*password, ui::LayoutAttribute::Bottom).offset(12);
    make.height().equalTo(kFieldHeight);
  });
  auto submit = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  // Both fields start empty and no editing event has come yet, so the disabled state has to be set
  // by hand here.
  submit->setEnabled(false);
  submit->setTitle(QStringLiteral("确认"), ui::ControlState::Normal);
  submit->titleLabel()->setFont(gfx::Font::system(18));
  UIButtonBackground::setupBackground(*submit);
  UIViewExtension::setupCorners(*submit, 5);
  QVBind::control(*submit, ui::ControlEvent::TouchUpInside, this,
                  &QVSettingNewPasswordViewController::submit);
  root->addSubview(submit);
  submit->makeConstraints([&confirm](ui::ConstraintMaker& make) {
    make.left().equalTo(15);
    make.right().equalTo(-15);
    make.top().equalTo(*confirm, ui::LayoutAttribute::Bottom).offset(20);
    make.height().equalTo(49);
  });
  // Until these three are assigned, changeSubmitButtonStatus finds a null and does nothing.
  pwdField_ = password;
  confirmField_ = confirm;
  submitButton_ = submit;
}

// Returns the field already added to the view, so that the caller can constrain it at once. Both
// fields share the same handler, which reads the two texts itself and need not know which one
// changed.
std::shared_ptr<ui::TextField> QVSettingNewPasswordViewController::addFieldWithPlaceholder(
    const QString& placeholder) {
  auto field = ui::View::create<ui::TextField>();
  QVFindPasswordField::applyFormLook(*field);
  field->setPlaceholder(placeholder);
  field->setSecureTextEntry(true);
  QVBind::control(*field, ui::ControlEvent::AllEditingEvents, this,
                  &QVSettingNewPasswordViewController::changeSubmitButtonStatus);
  view()->addSubview(field);
  return field;
}

void QVSettingNewPasswordViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("设置新密码界面"));
}

void QVSettingNewPasswordViewController::touchesBegan(const ui::TouchSet& touches,
                                                      const ui::Event& event) {
  QVViewController::touchesBegan(touches, event);
  view()->endEditing(true);
}

void QVSettingNewPasswordViewController::changeSubmitButtonStatus() {
  const auto submit = submitButton_.lock();
  const auto password = pwdField_.lock();
  const auto confirm = confirmField_.lock();
  // Only emptiness counts here. Unequal or badly formed texts still enable the button, because
  // submit reports those with a message.
  if (submit && password && confirm)
    submit->setEnabled(!password->text().isEmpty() && !confirm->text().isEmpty());
}

void QVSettingNewPasswordViewController::submit() {
  const auto password = pwdField_.lock();
  const QString text = password->text();
  // Equality comes before format, so two different texts get the mismatch message even if both are
  // malformed. Either refusal puts the focus back on the first field and sends nothing.
  if (text != confirmField_.lock()->text()) {
    QVHUD::showErrorWithStatus(QStringLiteral("密码不一致"));
    password->becomeFirstResponder();
    return;
  }
  if (!NSStringMatch::matchPassword(text)) {
    QVHUD::showErrorWithStatus(QStringLiteral("请设置正确格式密码"));
    password->becomeFirstResponder();
    return;
  }
  view()->endEditing(true);
  // The same text goes out twice, as password and as confirmation, since the two fields are known
  // to be equal by now.
  kit_.request()
      .progress()
      .latch(QVAction::Submit)
      .send(
          QVUserTool::userUpdatePasswordWithPhone, phone_, email_, code_, text, text,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUserModel>) {
            QVHUD::dismiss();
            // Outside a navigation stack there is nothing to pop, and only the HUD goes away.
            if (ui::NavigationController* navigation = navigationController())
              navigation->popToRootViewControllerAnimated(true);
          },
          [](int status, const net::HeaderFields*, std::shared_ptr<QVError> error,
             const net::Error&) {
            // The screen and the typed texts stay as they are, so the user can submit again.
            QVHUD::showErrorWithStatus(QVSignInFlow::failureText(status, error));
          },
          nullptr);
}
