/*
 * Builds a tappable tile for one product from stacked views: a background image, a corner icon and
 * a full-size button. The subviews made in initialize() must exist before setProduct() fills them.
 * A tap goes from the button through click() to the callback, which receives the tile and can read
 * its product.
 */
#include "app/market/QVRecommendView.h"

#include "app/api/QVProduct.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIImagehelp.h"
#include "app/market/QVCategoryIcons.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

std::shared_ptr<QVRecommendView> QVRecommendView::recommendViewWithProduct(
    std::shared_ptr<QVProduct> product) {
  auto tile = ui::View::create<QVRecommendView>();
  tile->setProduct(std::move(product));
  return tile;
}

void QVRecommendView::initialize() {
  background_ = ui::View::create<ui::ImageView>(
      UIImagehelp::resizebleWithImage(QStringLiteral("search_recommend")));
  addSubview(background_);
  background_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });

  typeView_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("mar_ico_A")));
  addSubview(typeView_);
  typeView_->makeConstraints([](ui::ConstraintMaker& make) { make.top().right().equalTo(0); });

  // Added last, so it lies above both images and takes taps over the whole tile.
  title_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  title_->setTitleColor(QVTool::colorWithHexString(QStringLiteral("#333333")),
                        ui::ControlState::Normal);
  const double height = rt::Device::current().screenSize().height();
  title_->titleLabel()->setFont(gfx::Font::system(height == 480 || height == 568 ? 12 : 14));
  QVBind::control(*title_, ui::ControlEvent::TouchUpInside, this, &QVRecommendView::click);
  addSubview(title_);
  title_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
}

void QVRecommendView::setProduct(std::shared_ptr<QVProduct> product) {
  product_ = std::move(product);
  // A null product is stored, but the name and icon already shown stay.
  if (!product_) return;
  title_->setTitle(product_->name.value_or(QString()), ui::ControlState::Normal);
  // A product without a sub_category asks for -1.
  const QString icon = QVCategoryIcons::tileImageName(product_->sub_category.value_or(-1));
  if (!icon.isEmpty()) typeView_->setImage(gfx::Image::named(icon));
}

void QVRecommendView::click() {
  // Calling an empty std::function throws, so a tile without a callback ignores the tap.
  if (didClick_) didClick_(*this);
}
