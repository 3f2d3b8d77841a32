/*
 * Runs e-mail binding in two steps: request a code for the address, then send address and code
 * together. setupView connects the form's controls to fieldDidEdit, getCode and bingEmail. A
 * successful code request sets getCode_ and starts the countdown; fieldDidEdit reads that flag to
 * decide whether the bind button may be pressed. Views are held weakly, as the view hierarchy owns
 * them, and both requests go through the screen's kit.
 */
#include "app/signin/QVBindEmailViewController.h"

#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/core/NSStringMatch.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIButtonBackground.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/signin/QVBindEmailView.h"
#include "app/signin/QVSignInFlow.h"
#include "platform/graphics/font.h"
#include "platform/ui/controllers/keyboard_avoiding.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/constraint.h"

namespace {

// Tells the kit which of the screen's two requests is being made.
enum class Request { Code, Bind };

constexpr double kKeyboardShift = 50;

}  // namespace

// Enabled, the code button has a red title and border; disabled, a gray title and a light gray
// border.
QVBindEmailViewController::QVBindEmailViewController()
    : countdown_(QVCodeCountdown::titleAndBorderStyle(Qt::red, Qt::gray, Qt::lightGray)) {}

QVBindEmailViewController::~QVBindEmailViewController() = default;

void QVBindEmailViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  setupView();
}

void QVBindEmailViewController::setupView() {
  using Self = QVBindEmailViewController;
  const auto root = view();
  root->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));

  auto form = QVBindEmailView::emailView();
  root->addSubview(form);
  // The form covers 74 to 170, two lines of 48 points each. The bind button starts at 195, which
  // leaves a gap of 25.
  form->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().right().equalTo(0);
    make.top().equalTo(74);
    make.height().equalTo(96);
  });
  emailView_ = form;

  auto bind = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  // Starts disabled because no code has been requested and the fields are empty.
  bind->setEnabled(false);
  UIButtonBackground::setupBackground(*bind);
  UIViewExtension::setupCorners(*bind, 5);
  bind->setTitle(QStringLiteral("绑定"), ui::ControlState::Normal);
  bind->titleLabel()->setFont(gfx::Font::system(18));
  root->addSubview(bind);
  bind->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(15);
    // Negative, because the right edge is moved inwards from the parent's.
    make.right().equalTo(-15);
    make.top().equalTo(195);
    make.height().equalTo(49);
  });
  bindButton_ = bind;

  // Both fields share one handler, since the button's state depends on the two together.
  for (const auto& field : {form->emailField(), form->codeField()})
    QVBind::control(*field, ui::ControlEvent::AllEditingEvents, this, &Self::fieldDidEdit);
  // The countdown needs the button before getCode can run; without it, its calls would change
  // nothing on screen.
  countdown_.setButton(form->getValidationButton());
  QVBind::control(*form->getValidationButton(), ui::ControlEvent::TouchUpInside, this,
                  &Self::getCode);
  QVBind::control(*bind, ui::ControlEvent::TouchUpInside, this, &Self::bingEmail);
}

void QVBindEmailViewController::viewDidAppear(bool animated) {
  QVViewController::viewDidAppear(animated);
  if (const auto form = emailView_.lock()) form->emailField()->becomeFirstResponder();
  ui::KeyboardAvoiding::setAvoidingView(view(), kKeyboardShift, true);
}

// Works the state out afresh from the flag and both texts, so clearing either field turns the
// button off again. A code request that succeeds does not call this; typing the code afterwards
// does.
void QVBindEmailViewController::fieldDidEdit() {
  const auto form = emailView_.lock();
  const auto bind = bindButton_.lock();
  if (form && bind)
    bind->setEnabled(getCode_ && !form->emailField()->text().isEmpty() &&
                     !form->codeField()->text().isEmpty());
}

void QVBindEmailViewController::getCode() {
  const auto form = emailView_.lock();
  // Editing ends before the address is read and the request goes out.
  form->endEditing(true);
  const QString email = form->emailField()->text();
  // A malformed address stops here, before the countdown is touched, so the code button stays
  // usable; the focus returns to the field to be corrected.
  if (!NSStringMatch::matchEmail(email)) {
    QVHUD::showErrorWithStatus(QStringLiteral("请输入正确的邮箱"));
    form->emailField()->becomeFirstResponder();
    return;
  }
  // Disables the code button before sending, so a second tap cannot ask for another code while
  // this request is out.
  countdown_.requestWillSend();
  kit_.request(Request::Code)
      .progress()
      .send(
          QVUserTool::userSendEmailWithEmail, email,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVModel> result) {
            QVHUD::showSuccessWithStatus(result->msg.value_or(QString()));
            // Set on success only, and not cleared again by this class, so a later failed request
            // does not take back the earlier code.
            getCode_ = true;
            countdown_.start();
          },
          [this](int status, const net::HeaderFields*, std::shared_ptr<QVError> error,
                 const net::Error&) {
            QVHUD::showErrorWithStatus(QVSignInFlow::failureText(status, error));
            // No waiting time after a failure: the user can try again at once.
            countdown_.requestDidFail();
          },
          nullptr);
}

void QVBindEmailViewController::bingEmail() {
  const auto form = emailView_.lock();
  form->endEditing(true);
  // The finishing step captures this weak pointer instead of the screen, so it neither keeps the
  // button alive nor fails when the button is gone.
  const std::weak_ptr<ui::Button> bind = bindButton_;
  // Off before the request goes out, so the same binding cannot be sent twice by tapping; the
  // finishing step turns it on again.
  if (const auto button = bind.lock()) button->setEnabled(false);
  kit_.request(Request::Bind)
      .progress(QStringLiteral("正在保存"))
      .latch(QVAction::Bind)
      .finally([bind] {
        if (const auto button = bind.lock()) button->setEnabled(true);
      })
      .send(
          QVUserTool::userUpdateEmailWithEmail, form->emailField()->text(),
          form->codeField()->text(),
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUserModel> result) {
            QVHUD::dismiss();
            // Posted before the pop, while the screen, which is passed along as the sender, is
            // certain to exist.
            QVNotify::post(QVNotes::UserInforEdit, this, result);
            // A screen outside a navigation stack has nothing to pop and stays.
            if (ui::NavigationController* navigation = navigationController())
              navigation->popViewControllerAnimated(true);
          },
          [](int status, const net::HeaderFields*, std::shared_ptr<QVError> error,
             const net::Error&) {
            QVHUD::showErrorWithStatus(QVSignInFlow::failureText(status, error));
          },
          nullptr);
}
