/*
 * Stacks two rows that split the header's height and passes each record and tick on to both. The
 * rows are created in initialize, and the setters use them unchecked, so initialize must have run
 * before any data is set.
 */
#include "app/detail/QVMarketPriceView.h"

#include "app/api/QVProduct.h"
#include "app/detail/QVMarketDetialHeadView.h"
#include "app/detail/QVMarketTopView.h"
#include "platform/ui/views/constraint.h"

namespace {

// 39/103 and 64/103 as single-precision numbers.
constexpr double kTopShare = 0.3786407709121704;
// The two shares add up to 1, so the rows fill the view at any height: 206 points give about 78
// and 128.
constexpr double kHeadShare = 0.6213592290878296;

}  // namespace

QVMarketPriceView::QVMarketPriceView(const QRectF& frame) : ui::View(frame) {}

QVMarketPriceView::~QVMarketPriceView() = default;

void QVMarketPriceView::initialize() {
  ui::View::initialize();
  topView_ = ui::View::create<QVMarketTopView>();
  addSubview(topView_);
  topView_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().top().right().equalTo(*this);
    make.height().equalTo(*this).multipliedBy(kTopShare);
  });
  headView_ = ui::View::create<QVMarketDetialHeadView>();
  addSubview(headView_);
  headView_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().right().equalTo(*this);
    // Tied to the upper row's bottom edge, so that row must exist first.
    make.top().equalTo(*topView_, ui::LayoutAttribute::Bottom);
    make.height().equalTo(*this).multipliedBy(kHeadShare);
  });
}

void QVMarketPriceView::setProduct(std::shared_ptr<QVProduct> product) {
  product_ = product;
  topView_->setProduct(product);
  headView_->setProduct(std::move(product));
}

void QVMarketPriceView::setPushProduct(std::shared_ptr<QVPushProduct> tick) {
  pushProduct_ = tick;
  topView_->setPushProduct(tick);
  headView_->setPushProduct(std::move(tick));
}
