/*
 * Builds a quote row and fills it from a product. The cellWithTableView() overloads reuse a free
 * row or make one, initialize() lays out the fixed parts, and setProduct() pushes the values in
 * through settingData(). showTop() and dismissTop() swap the price, change and reminder for a
 * button whose tap passes the product to the delegate.
 */
#include "app/market/QVMarketCell.h"

#include "app/api/QVProduct.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/market/QVQuoteText.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

// Adds the label to its parent at once, because the callers constrain it against its superview or
// siblings straight afterwards.
std::shared_ptr<ui::Label> makeLabel(ui::View& parent, double fontSize, const QColor& color) {
  auto label = ui::View::create<ui::Label>();
  label->setFont(gfx::Font::system(fontSize));
  label->setTextColor(color);
  parent.addSubview(label);
  return label;
}

}  // namespace

std::shared_ptr<QVMarketCell> QVMarketCell::cellWithTableView(ui::TableView& tableView) {
  // The cast gives null both for an empty queue and for a row of another class, and either way a
  // new row is made.
  if (auto free = std::dynamic_pointer_cast<QVMarketCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  return cell();
}

std::shared_ptr<QVMarketCell> QVMarketCell::cellWithTableView(ui::TableView& tableView,
                                                              const ui::IndexPath& indexPath) {
  auto row = cellWithTableView(tableView);
  // Set on every call, since a reused row may still carry the path of its earlier place. The
  // overload without a path leaves it alone.
  row->indexPath_ = indexPath;
  return row;
}

std::shared_ptr<QVMarketCell> QVMarketCell::cell() {
  auto row = ui::View::create<QVMarketCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
  row->setAccessoryType(ui::TableViewCellAccessoryType::None);
  return row;
}

QVMarketCell::QVMarketCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

// Distance from the content's right edge to the centre of the top button, not to its edge. Heights
// other than 667 and 736, larger ones included, get 75.
double QVMarketCell::topButtonRightInset(double screenHeight) {
  if (screenHeight == 667) return 105;
  if (screenHeight == 736) return 125;
  return 75;
}

void QVMarketCell::initialize() {
  ui::TableViewCell::initialize();
  ui::View& content = *contentView();

  nameLabel_ = makeLabel(content, 14, QVTool::colorWithHexString(QStringLiteral("#333333")));
  nameLabel_->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(20);
    make.top().equalTo(10);
  });

  marIco_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("mar_ico_open")));
  content.addSubview(marIco_);
  // Hangs from the name's baseline, so the whole second line moves with the name. That line is
  // chained from left to right: marIco_, marCon_, then the symbol, each 10 after the one before.
  marIco_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(*nameLabel_);
    make.top().equalTo(*nameLabel_, ui::LayoutAttribute::LastBaseline).offset(8);
  });

  marCon_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("mar_con_open_split")));
  content.addSubview(marCon_);
  marCon_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(*marIco_, ui::LayoutAttribute::Right).offset(10);
    make.centerY().equalTo(*marIco_);
  });

  symbolLabel_ = makeLabel(content, 11, QVTool::colorWithHexString(QStringLiteral("#999999")));
  symbolLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(*marCon_, ui::LayoutAttribute::Right).offset(10);
    make.centerY().equalTo(*marCon_);
  });

  changeLabel_ = makeLabel(content, 15, Qt::black);
  changeLabel_->makeConstraints([](ui::ConstraintMaker& make) { make.center().equalTo(0); });

  // This colour lasts only until the first settingData(), which sets the text and colour together.
  perLabel_ = makeLabel(content, 15, QVTool::colorWithHexString(QStringLiteral("ff1e00")));
  perLabel_->makeConstraints([](ui::ConstraintMaker& make) {
    make.centerY().equalTo(0);
    make.right().equalTo(-20);
  });

  const auto bottomLine = ui::View::create<ui::View>();
  bottomLine->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  content.addSubview(bottomLine);
  bottomLine->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().right().bottom().equalTo(0);
    make.height().equalTo(0.4);
  });

  remindImageView_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("opt_ico_rem")));
  remindImageView_->setHidden(true);
  content.addSubview(remindImageView_);
  remindImageView_->makeConstraints([](ui::ConstraintMaker& make) {
    make.top().right().equalTo(0);
    make.size().equalTo(QSizeF(25, 28));
  });

  topButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  topButton_->setImage(gfx::Image::named(QStringLiteral("top_product")), ui::ControlState::Normal);
  topButton_->setHidden(true);
  content.addSubview(topButton_);
  const double inset = topButtonRightInset(rt::Device::current().screenSize().height());
  // Takes the full row height as its touch area. In a row 375 wide on a screen 667 high the centre
  // is at x 270, so the button spans 245 to 295.
  topButton_->makeConstraints([&content, inset](ui::ConstraintMaker& make) {
    make.centerY().equalTo(0);
    make.width().equalTo(50);
    make.height().equalTo(content, ui::LayoutAttribute::Height);
    make.centerX().equalTo(content, ui::LayoutAttribute::Right).offset(-inset);
  });
  QVBind::control(*topButton_, ui::ControlEvent::TouchUpInside, this, &QVMarketCell::top);
}

// Refreshes the row on each assignment. Later changes inside the same product object don't show
// until it is set again.
void QVMarketCell::setProduct(std::shared_ptr<QVProduct> product) {
  product_ = std::move(product);
  settingData();
}

void QVMarketCell::settingData() {
  // Stands in for a null product, so the row is overwritten with default values instead of keeping
  // the previous product's texts. It is constant and shared by all rows.
  static const QVProduct kNone;
  const QVProduct& product = product_ ? *product_ : kNone;
  // A missing name or symbol becomes an empty text, which also clears what a reused row showed
  // before.
  nameLabel_->setText(product.name.value_or(QString()));
  symbolLabel_->setText(product.symbol.value_or(QString()));
  changeLabel_->setText(QVQuoteText::priceText(product));
  const QVQuoteText::Change change = QVQuoteText::changeText(product);
  perLabel_->setText(change.text);
  perLabel_->setTextColor(change.color);

  // One flag drives the background and both pictures, so they can't disagree about the market
  // being open.
  const bool open = product.status;
  setBackgroundColor(open ? QColor(Qt::white) : QVTool::colorWithHexString("#f5f5f5"));
  marIco_->setImage(
      gfx::Image::named(open ? QStringLiteral("mar_ico_open") : QStringLiteral("mar_ico_close")));
  marCon_->setImage(gfx::Image::named(open ? QStringLiteral("mar_con_open_split")
                                           : QStringLiteral("mar_con_clo_split")));
  remindImageView_->setHidden(!product.subscribe);
}

// Changes visibility only; the labels keep their contents, so dismissTop() can reveal them without
// a refill.
void QVMarketCell::showTop() {
  changeLabel_->setHidden(true);
  perLabel_->setHidden(true);
  remindImageView_->setHidden(true);
  topButton_->setHidden(false);
}

void QVMarketCell::dismissTop() {
  changeLabel_->setHidden(false);
  perLabel_->setHidden(false);
  // Worked out again from the product: showTop() hid the reminder whatever its state, and simply
  // revealing it would mark products without a subscription.
  remindImageView_->setHidden(!(product_ && product_->subscribe));
  topButton_->setHidden(true);
}

void QVMarketCell::top() {
  // The delegate is held weakly: lock() keeps it alive during the call, and once it is gone the
  // tap does nothing. The product is passed on as stored, null if none was set.
  if (const auto delegate = delegate_.lock()) delegate->marketCellDidClickTopWithProduct(product_);
}
