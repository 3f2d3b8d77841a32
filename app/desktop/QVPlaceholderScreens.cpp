/*
 * Supplies two simple screens, a product page and a login form, and enters them in the shared
 * screen table under names that other code opens. The table calls the product factory with the
 * opener's values, and the page reads its product once, when its view loads. The login form sends
 * what was typed through the user tool, hands the answer to the sign-in record and closes itself
 * only if that record accepts it. Registration tests each name first, so it has to run after any
 * registration that should win without replacing an entry.
 */
#include "app/desktop/QVPlaceholderScreens.h"

#include "app/api/QVProduct.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVScreenKit.h"
#include "app/shell/base/QVScreens.h"
#include "app/signin/QVLogin.h"
#include "platform/graphics/font.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/view_controller.h"

namespace {

// A screen that names the product it stands for.
class ProductPlaceholder : public ui::ViewController {
 public:
  explicit ProductPlaceholder(std::shared_ptr<QVProduct> product) : product_(std::move(product)) {}

  void viewDidLoad() override {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    // Both the product and its name may be missing; either case gives an empty string here, which
    // the title below replaces with a general one.
    const QString name = product_ ? product_->name.value_or(QString()) : QString();
    const QString id =
        product_ && product_->id ? QString::number(*product_->id) : QStringLiteral("-");
    setTitle(name.isEmpty() ? QStringLiteral("产品详情") : name);
    const auto label = ui::View::create<ui::Label>();
    label->setFont(gfx::Font::system(16));
    // Zero lifts the line limit, which the text needs because it holds a line break.
    label->setNumberOfLines(0);
    label->setTextAlignment(gfx::TextAlignment::Center);
    // Both values go in with one arg call, so a "%2" inside a product name is not taken for the
    // id's place. A product named Gold with id 7 reads "Gold", then "id 7" on the next line.
    label->setText(QStringLiteral("%1\nid %2").arg(name, id));
    view()->addSubview(label);
    label->makeConstraints([](ui::ConstraintMaker& make) { make.center().equalTo(0); });
  }

 private:
  std::shared_ptr<QVProduct> product_;
};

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
    // The form is stacked by fixed numbers: the fields cover 100 to 140 and 150 to 190, and the
    // button starts at 205. Widths come from the view's bounds at load time, so a view 375 wide
    // gives 335 with 20 left on either side.
    login->setFrame(QRectF(20, 205, view()->bounds().width() - 40, 44));
    QVBind::control(*login, ui::ControlEvent::TouchUpInside, this, &LoginPlaceholder::login);
    view()->addSubview(login);
  }

 private:
  // Adds the field to the view as well as returning it; the caller keeps the pointer so that login
  // can read the text later.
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
              // An answer from the server is not enough to close the form: if the sign-in record
              // returns false, it stays open for another try.
              if (QVLogin::loginInWithLoginUser(result)) dismissViewControllerAnimated(true);
            },
            [](int status, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
              // Status 422 is reported as a wrong account or password, any other failure as a
              // general login error.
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

// Each name is tested on its own, so one of the two can be registered here while the other keeps
// an earlier screen.
void registerAll() {
  QVScreens& screens = QVScreens::shared();
  // A real screen registered before keeps its place; one registered later replaces these.
  if (!screens.hasScreen(QStringLiteral("QVMarketDetialViewController")))
    screens.registerScreen(
        QStringLiteral("QVMarketDetialViewController"), [](const QVScreenValues& values) {
          auto screen = ui::ViewController::create<ProductPlaceholder>(values.product);
          screen->setHidesBottomBarWhenPushed(true);
          return screen;
        });
  if (!screens.hasScreen(QStringLiteral("QVLoginViewController")))
    screens.registerScreen(QStringLiteral("QVLoginViewController"),
                           QVScreens::plain<LoginPlaceholder>());
}

}  // namespace QVPlaceholderScreens
