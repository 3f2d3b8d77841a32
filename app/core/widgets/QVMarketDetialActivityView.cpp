/*
 * Covers content with a grey view and a centred spinner, switching both together so that a hidden
 * cover never leaves its spinner running.
 */
#include "app/core/widgets/QVMarketDetialActivityView.h"

#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/views/constraint.h"

QVMarketDetialActivityView::QVMarketDetialActivityView(const QRectF& frame) : ui::View(frame) {}

QVMarketDetialActivityView::~QVMarketDetialActivityView() = default;

void QVMarketDetialActivityView::initialize() {
  ui::View::initialize();
  setBackgroundColor(QColor(240, 240, 240));
  activity_ = ui::View::create<ui::ActivityIndicatorView>();
  activity_->setColor(Qt::gray);
  addSubview(activity_);
  activity_->makeConstraints([this](ui::ConstraintMaker& make) { make.center().equalTo(*this); });
  // Must follow the creation of activity_, which showActivity uses without a null check.
  showActivity();
}

void QVMarketDetialActivityView::showActivity() {
  activity_->startAnimating();
  activity_->setHidden(false);
  setHidden(false);
}

// The cover stays in its superview, so showActivity can bring it back without new setup.
void QVMarketDetialActivityView::hidenActivity() {
  activity_->stopAnimating();
  activity_->setHidden(true);
  setHidden(true);
}
