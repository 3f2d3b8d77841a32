/*
 * Builds one reusable table row and keeps it matched to the product it currently holds.
 * cellWithTableView supplies the row, initialize makes its views once, and setProduct refills them
 * for each product. The watchlist state travels in a loop: a tap only hands product_ to the
 * operation, and the button's look changes when an add or delete notification names the same
 * symbol.
 */
#include "app/market/QVProductHistoryCell.h"

#include "app/api/QVProduct.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/market/QVCategoryIcons.h"
#include "app/market/QVLikeButton.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

bool isSmallScreen() {
  // Only these two exact heights count as small; other heights get the larger font and the name
  // position further right.
  const double height = rt::Device::current().screenSize().height();
  return height == 480 || height == 568;
}

}  // namespace

std::shared_ptr<QVProductHistoryCell> QVProductHistoryCell::cellWithTableView(
    ui::TableView& tableView) {
  // A reused row still has its last product, operation and divider, so the caller must set them
  // again. A failed cast, or nothing to reuse, falls through to a new row.
  if (auto free = std::dynamic_pointer_cast<QVProductHistoryCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  auto cell =
      ui::View::create<QVProductHistoryCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
  cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
  cell->showtDivider();
  return cell;
}

QVProductHistoryCell::QVProductHistoryCell(ui::TableViewCellStyle style,
                                           const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void QVProductHistoryCell::initialize() {
  ui::TableViewCell::initialize();
  ui::View& content = *contentView();
  const bool small = isSmallScreen();
  const gfx::Font font = gfx::Font::system(small ? 14 : 15);
  const QColor textColor = QVTool::colorWithHexString(QStringLiteral("#333333"));

  iconView_ = ui::View::create<ui::ImageView>();
  content.addSubview(iconView_);
  iconView_->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(15);
    make.centerY().equalTo(0);
  });

  symbolLabel_ = ui::View::create<ui::Label>();
  symbolLabel_->setFont(font);
  symbolLabel_->setTextColor(textColor);
  content.addSubview(symbolLabel_);
  symbolLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    // Follows the icon's right edge, so iconView_ must already be in the content view. The name
    // below has a fixed left position instead, which lines up the names across rows.
    make.left().equalTo(*iconView_, ui::LayoutAttribute::Right).offset(7);
    make.centerY().equalTo(0);
  });

  nameLabel_ = ui::View::create<ui::Label>();
  nameLabel_->setFont(font);
  nameLabel_->setTextColor(textColor);
  content.addSubview(nameLabel_);
  nameLabel_->makeConstraints([small](ui::ConstraintMaker& make) {
    make.left().equalTo(small ? 135 : 145);
    make.centerY().equalTo(0);
  });

  likeButton_ = ui::View::create<QVLikeButton>();
  likeButton_->setLikeTitle(QStringLiteral("自选"));
  likeButton_->setLikedTitle(QStringLiteral("已添加"));
  QVBind::control(*likeButton_, ui::ControlEvent::TouchUpInside, this,
                  &QVProductHistoryCell::likeButtonDidClick);
  content.addSubview(likeButton_);
  likeButton_->makeConstraints([](ui::ConstraintMaker& make) {
    make.right().equalTo(-15);
    make.centerY().equalTo(0);
    // A fixed size keeps the button's frame still when its title changes length.
    make.size().equalTo(QSizeF(64, 24));
  });

  divider_ = ui::View::create<ui::View>();
  divider_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  content.addSubview(divider_);
  showtDivider();

  // Bound once per row, not per product: the handlers compare with product_ at the time, so reuse
  // needs no new binding.
  QVBind::notification(QVNotes::DidAddOptional, this, &QVProductHistoryCell::didAddOptional);
  QVBind::notification(QVNotes::DidDeleteOptional, this, &QVProductHistoryCell::didDeleteOptional);
}

// Remaking drops the earlier constraints first, so the left edges of 0 and 20 from the two styles
// do not apply together.
void QVProductHistoryCell::longDivider() {
  divider_->remakeConstraints([](ui::ConstraintMaker& make) {
    make.left().right().bottom().equalTo(0);
    make.height().equalTo(0.5);
  });
}

void QVProductHistoryCell::showtDivider() {
  divider_->remakeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(20);
    make.right().bottom().equalTo(0);
    make.height().equalTo(0.5);
  });
}

void QVProductHistoryCell::setProduct(std::shared_ptr<QVProduct> product) {
  product_ = std::move(product);
  settingData();
}

void QVProductHistoryCell::settingData() {
  if (!product_) return;
  // A market outside 0 to 5 has no icon: the row shows none rather than an earlier product's.
  const QString icon = QVCategoryIcons::rowImageName(product_->sub_category.value_or(-1));
  iconView_->setImage(icon.isEmpty() ? gfx::Image() : gfx::Image::named(icon));
  symbolLabel_->setText(product_->symbol.value_or(QString()));
  nameLabel_->setText(product_->name.value_or(QString()));
  // Overwrites whatever a notification set for the row's earlier product.
  likeButton_->setShowAdd(!product_->like);
}

// Nothing here changes the button; that is left to didAddOptional and didDeleteOptional, which run
// once the change is announced.
void QVProductHistoryCell::likeButtonDidClick() {
  if (operation_) operation_(product_);
}

// Compares symbols and not pointers, so a separate object for the same product also matches. A
// null on either side is no match.
bool QVProductHistoryCell::showsSymbolOf(const std::shared_ptr<QVProduct>& product) const {
  return product && product_ && product->symbol == product_->symbol;
}

void QVProductHistoryCell::didAddOptional(const std::shared_ptr<QVProduct>& product) {
  if (showsSymbolOf(product)) likeButton_->setShowAdd(false);
}

void QVProductHistoryCell::didDeleteOptional(const std::shared_ptr<QVProduct>& product) {
  if (showsSymbolOf(product)) likeButton_->setShowAdd(true);
}
