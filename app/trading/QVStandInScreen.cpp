/*
 * Shows a class name and the values a screen was opened with as centred text on white. The factory
 * makes such screens on request, viewDidLoad writes description() into the label, and setProduct
 * swaps the product and writes the text anew.
 */
#include "app/trading/QVStandInScreen.h"

#include "app/api/QVPositions.h"
#include "app/api/QVProduct.h"
#include "app/api/QVUser.h"
#include "app/market/QVQuoteText.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

QVStandInScreen::QVStandInScreen(QString className, QVScreenValues values)
    : className_(std::move(className)), values_(std::move(values)) {}

QVStandInScreen::~QVStandInScreen() = default;

QVScreens::Factory QVStandInScreen::factory(const QString& className) {
  // The name is captured by value because the returned function outlives this call. Each call
  // makes a new screen.
  return [className](const QVScreenValues& values) {
    return ui::ViewController::create<QVStandInScreen>(className, values);
  };
}

// The product, holding and user lines appear only when that value was given. A missing field shows
// as "--", so a product without a symbol reads "品种: name --"; a missing product id drops its line
// instead.
QString QVStandInScreen::description() const {
  QStringList lines{className_, QStringLiteral("(尚未实现)")};
  if (const auto& product = values_.product) {
    lines << QStringLiteral("品种: %1 %2")
                 .arg(product->name.value_or(QStringLiteral("--")),
                      product->symbol.value_or(QStringLiteral("--")));
    if (product->id) lines << QStringLiteral("id: %1").arg(*product->id);
  }
  if (const auto& hold = values_.hold)
    lines << QStringLiteral("持仓: %1 %2")
                 .arg(hold->symbol.value_or(QStringLiteral("--")),
                      hold->qty ? QVQuoteText::plainNumber(*hold->qty) : QStringLiteral("--"));
  if (const auto& user = values_.user)
    lines << QStringLiteral("用户: %1 (id: %2)")
                 .arg(user->name.value_or(QStringLiteral("--")),
                      user->id ? QString::number(*user->id) : QStringLiteral("--"));
  return lines.join(u'\n');
}

void QVStandInScreen::viewDidLoad() {
  QVViewController::viewDidLoad();
  setTitle(className_);
  view()->setBackgroundColor(Qt::white);
  label_ = ui::View::create<ui::Label>();
  // Zero lifts the line limit, which the text needs because it always has at least two lines.
  label_->setNumberOfLines(0);
  label_->setTextAlignment(gfx::TextAlignment::Center);
  label_->setFont(gfx::Font::system(15));
  label_->setText(description());
  view()->addSubview(label_);
  label_->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(20);
    make.right().equalTo(-20);
    make.centerY().equalTo(0);
  });
}

void QVStandInScreen::setProduct(std::shared_ptr<QVProduct> product) {
  values_.product = std::move(product);
  // Before the view loads there is no label; the stored product is then picked up by viewDidLoad.
  if (label_) label_->setText(description());
}
