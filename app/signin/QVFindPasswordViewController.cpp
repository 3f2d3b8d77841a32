/*
 * Builds the first recovery step, two tabs over two stacked forms, and decides when the user may
 * go on. A tab tap ends in choose, which moves the selection, the bar and the visible form
 * together. A form's submit tap arrives through the delegate method, which tells the route from
 * the form that called, repeats the checks and pushes the next screen. The view members are weak
 * and the view tree owns the views, so configView has to add each view to its parent.
 */
#include "app/signin/QVFindPasswordViewController.h"

#include "app/base/UIViewControllerPush.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/NSStringMatch.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/signin/QVFindPasswordField.h"
#include "app/signin/QVSettingNewPasswordViewController.h"
#include "platform/ui/controllers/keyboard_avoiding.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/constraint.h"

namespace {

// The header spans 64 to 113 points from the root's top, and both forms start at 113.
constexpr double kHeaderTop = 64;
constexpr double kHeaderHeight = 49;
constexpr double kKeyboardShift = 50;

// Remaking drops the earlier constraints. Otherwise the left and right pins would both hold and
// contradict the half width. Under a 375-point header the bar is 187.5 wide and starts at 0 or
// 187.5.
void placeSlider(ui::View& slider, const ui::View& header, bool right) {
  slider.remakeConstraints([&header, right](ui::ConstraintMaker& make) {
    make.width().equalTo(header, ui::LayoutAttribute::Width).multipliedBy(0.5);
    make.height().equalTo(1);
    make.bottom().equalTo(header, ui::LayoutAttribute::Bottom);
    if (right) {
      make.right().equalTo(header, ui::LayoutAttribute::Right);
    } else {
      make.left().equalTo(header, ui::LayoutAttribute::Left);
    }
  });
}

}  // namespace

void QVFindPasswordViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  configView();
}

void QVFindPasswordViewController::configView() {
  const auto root = view();
  root->setBackgroundColor(Qt::white);
  setTitle(QStringLiteral("找回密码"));

  auto header = ui::View::create<ui::View>();
  header->setBackgroundColor(Qt::white);
  root->addSubview(header);
  header->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().right().equalTo(0);
    make.top().equalTo(kHeaderTop);
    make.height().equalTo(kHeaderHeight);
  });
  // Has to be set before the first addButtonWithTitle, which locks header_ to find the tabs'
  // parent.
  header_ = header;

  auto phoneTab = addButtonWithTitle(QStringLiteral("手机"));
  phoneTab->setSelected(true);
  // The starting state is spread over this method: phone tab selected, bar on the left, e-mail
  // form hidden. The three must agree, because choose does nothing for the tab stored here.
  selectedBtn_ = phoneTab;
  phoneTab->makeConstraints([&header](ui::ConstraintMaker& make) {
    make.left().top().bottom().equalTo(0);
    make.width().equalTo(*header, ui::LayoutAttribute::Width).multipliedBy(0.5);
  });
  QVBind::control(*phoneTab, ui::ControlEvent::TouchUpInside, this,
                  &QVFindPasswordViewController::choosePhoneView);
  auto emailTab = addButtonWithTitle(QStringLiteral("邮箱"));
  emailTab->makeConstraints([&header](ui::ConstraintMaker& make) {
    make.right().top().bottom().equalTo(0);
    make.width().equalTo(*header, ui::LayoutAttribute::Width).multipliedBy(0.5);
  });
  QVBind::control(*emailTab, ui::ControlEvent::TouchUpInside, this,
                  &QVFindPasswordViewController::chooseEmailView);

  auto hairline = ui::View::create<ui::View>();
  hairline->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  header->addSubview(hairline);
  hairline->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().right().bottom().equalTo(0);
    make.height().equalTo(0.5);
  });
  // Added after the hairline, so the red bar is drawn over it where they meet at the header's
  // bottom edge.
  auto slider = ui::View::create<ui::View>();
  slider->setBackgroundColor(Qt::red);
  header->addSubview(slider);
  placeSlider(*slider, *header, false);
  slider_ = slider;

  // The forms get a weak reference, since the controller's view tree already owns them and a
  // strong one would close a cycle.
  const auto self = std::static_pointer_cast<QVFindPasswordViewController>(shared_from_this());
  const auto addForm = [&](std::shared_ptr<QVFindPasswordOperationView> form) {
    form->setDelegate(std::weak_ptr<QVFindPasswordOperationViewDelegate>(self));
    root->addSubview(form);
    form->makeConstraints([&header](ui::ConstraintMaker& make) {
      make.left().right().bottom().equalTo(0);
      make.top().equalTo(*header, ui::LayoutAttribute::Bottom);
    });
    return form;
  };
  phoneView_ = addForm(ui::View::create<QVFindPasswordPhoneView>());
  auto emailForm = addForm(ui::View::create<QVFindPasswordEmailView>());
  emailForm->setHidden(true);
  emailView_ = emailForm;
}

std::shared_ptr<ui::Button> QVFindPasswordViewController::addButtonWithTitle(const QString& title) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setTitle(title, ui::ControlState::Normal);
  button->setTitleColor(Qt::black, ui::ControlState::Normal);
  // The selected colour is set once here, so choose only has to flip the selected flag.
  button->setTitleColor(QVTool::redColor(), ui::ControlState::Selected);
  header_.lock()->addSubview(button);
  return button;
}

void QVFindPasswordViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("找回密码界面"));
}

void QVFindPasswordViewController::viewDidAppear(bool animated) {
  QVViewController::viewDidAppear(animated);
  // Runs on each appearance, so the shift is set again when the user comes back from the
  // new-password screen.
  ui::KeyboardAvoiding::setAvoidingView(view(), kKeyboardShift);
}

void QVFindPasswordViewController::touchesBegan(const ui::TouchSet& touches,
                                                const ui::Event& event) {
  QVViewController::touchesBegan(touches, event);
  view()->endEditing(true);
}

void QVFindPasswordViewController::choosePhoneView(ui::Control& tab) {
  choose(tab, false);
}

void QVFindPasswordViewController::chooseEmailView(ui::Control& tab) {
  choose(tab, true);
}

void QVFindPasswordViewController::choose(ui::Control& tab, bool email) {
  const auto selected = selectedBtn_.lock();
  // Tapping the current tab returns before endEditing, so the keyboard stays up.
  if (selected.get() == &tab) return;
  if (selected) selected->setSelected(false);
  tab.setSelected(true);
  // The cast relies on both bound tabs being ui::Button objects made by addButtonWithTitle.
  selectedBtn_ = std::static_pointer_cast<ui::Button>(tab.shared_from_this());
  // `email` doubles as the "right" flag because the e-mail tab fills the right half.
  placeSlider(*slider_.lock(), *header_.lock(), email);
  phoneView_.lock()->setHidden(email);
  emailView_.lock()->setHidden(!email);
  // Without this a field in the form just hidden could keep the keyboard.
  view()->endEditing(true);
}

void QVFindPasswordViewController::submitButtonDidClick(QVFindPasswordOperationView& form) {
  // The route comes from the caller's identity, not from the selected tab; any form other than the
  // phone form counts as e-mail.
  const bool phoneRoute = &form == phoneView_.lock().get();
  const QString number = form.numberField()->text();
  // The form validated the number before asking for a code, but the text may have been edited
  // since. Checks run in the order number, code requested, code format, and only the first failure
  // is shown.
  if (phoneRoute && !NSStringMatch::matchMobilePhone(number)) {
    QVHUD::showErrorWithStatus(QStringLiteral("请输入正确的手机号"));
    form.numberField()->becomeFirstResponder();
    return;
  }
  if (!phoneRoute && !NSStringMatch::matchEmail(number)) {
    QVHUD::showErrorWithStatus(QStringLiteral("请输入正确的邮箱"));
    form.numberField()->becomeFirstResponder();
    return;
  }
  // The flag belongs to one form: a code requested on the phone tab does not let the e-mail form
  // through.
  if (!form.hasGetValidationCode()) {
    QVHUD::showErrorWithStatus(QStringLiteral("请先获取验证码"));
    return;
  }
  const QString code = form.validationField()->text();
  // Only the format is judged here; the code itself travels on to the next screen.
  if (!NSStringMatch::matchValidationCode(code)) {
    QVHUD::showErrorWithStatus(QStringLiteral("请输入正确格式的验证码"));
    return;
  }
  // Exactly one of phone and e-mail is set, and all values are in place before the push.
  auto next = ui::ViewController::create<QVSettingNewPasswordViewController>();
  if (phoneRoute) {
    next->setPhone(number);
  } else {
    next->setEmail(number);
  }
  next->setCode(code);
  UIViewControllerPush::push(*this, next, true);
}
