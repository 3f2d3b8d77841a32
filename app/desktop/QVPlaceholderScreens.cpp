#include "app/desktop/QVPlaceholderScreens.h"

#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVScreenKit.h"
#include "app/shell/base/QVScreens.h"
#include "app/signin/QVLogin.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/view_controller.h"

namespace {

// A plain login: name and password, signing in through the user tool and the sign-in record.
class LoginPlaceholder : public ui::ViewController {
 public:
  void viewDidLoad() override {
    ui::ViewController::viewDidLoad();
    setTitle(QStringLiteral("登录"));
    view()->setBackgroundColor(Qt::white);
    navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::withTitle(
        QStringLiteral("取消"), ui::BarButtonItem::Style::Plain,
        [this](ui::BarButtonItem&) { dismissViewControllerAnimated(true); }, weak_from_this()));
    name_ = field(QStringLiteral("邮箱/用户名"), 100);
    password_ = field(QStringLiteral("密码"), 150);
    password_->setSecureTextEntry(true);
    const auto login = ui::View::create<ui::Button>(ui::ButtonType::System);
    login->setTitle(QStringLiteral("登录"), ui::ControlState::Normal);
    login->setFrame(QRectF(20, 205, view()->bounds().width() - 40, 44));
    QVBind::control(*login, ui::ControlEvent::TouchUpInside, this, &LoginPlaceholder::login);
    view()->addSubview(login);
  }

 private:
  std::shared_ptr<ui::TextField> field(const QString& placeholder, double top) {
    auto input = ui::View::create<ui::TextField>();
    input->setPlaceholder(placeholder);
    input->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    input->setFrame(QRectF(20, top, view()->bounds().width() - 40, 40));
    view()->addSubview(input);
    return input;
  }

  void login() {
    view()->endEditing(true);
    kit_.request()
        .progress(QStringLiteral("正在登录..."))
        .send(
            QVUserTool::userLoginWithLogin, name_->text(), password_->text(),
            [this](int, const net::HeaderFields&, std::shared_ptr<QVUserModel> result) {
              if (QVLogin::loginInWithLoginUser(result)) dismissViewControllerAnimated(true);
            },
            [](int status, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
              QVHUD::showErrorWithStatus(status == 422 ? QStringLiteral("账号或密码错误")
                                                       : QStringLiteral("登录失败"));
            },
            nullptr);
  }

  QVScreenKit kit_{this};
  std::shared_ptr<ui::TextField> name_;
  std::shared_ptr<ui::TextField> password_;
};

}  // namespace

namespace QVPlaceholderScreens {

void registerAll() {
  QVScreens::shared().registerScreen(QStringLiteral("QVLoginViewController"),
                                     QVScreens::plain<LoginPlaceholder>());
}

}  // namespace QVPlaceholderScreens
