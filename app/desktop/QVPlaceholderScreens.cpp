#include "app/desktop/QVPlaceholderScreens.h"

#include "app/api/QVProduct.h"
#include "app/shell/base/QVScreens.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"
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
    const QString name = product_ ? product_->name.value_or(QString()) : QString();
    const QString id =
        product_ && product_->id ? QString::number(*product_->id) : QStringLiteral("-");
    setTitle(name.isEmpty() ? QStringLiteral("产品详情") : name);
    const auto label = ui::View::create<ui::Label>();
    label->setFont(gfx::Font::system(16));
    label->setNumberOfLines(0);
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setText(QStringLiteral("%1\nid %2").arg(name, id));
    view()->addSubview(label);
    label->makeConstraints([](ui::ConstraintMaker& make) { make.center().equalTo(0); });
  }

 private:
  std::shared_ptr<QVProduct> product_;
};

}  // namespace

namespace QVPlaceholderScreens {

void registerAll() {
  QVScreens::shared().registerScreen(
      QStringLiteral("QVMarketDetialViewController"), [](const QVScreenValues& values) {
        auto screen = ui::ViewController::create<ProductPlaceholder>(values.product);
        screen->setHidesBottomBarWhenPushed(true);
        return screen;
      });
}

}  // namespace QVPlaceholderScreens
