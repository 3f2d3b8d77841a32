// The product screen's two trading panels: orders from the order panel, and the holding panel
// with its close and stop-order buttons.
#include "app/api/QVPositions.h"
#include "app/api/QVProduct.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/detail/QVMarketDetialViewController.h"
#include "app/session/QVLogin.h"
#include "app/trading/QVConfirmAlert.h"
#include "app/trading/QVHoldingActions.h"
#include "app/trading/QVOrderPlacement.h"
#include "app/trading/QVPusherManger.h"
#include "app/trading/QVRestOrderViewController.h"
#include "platform/runtime/device.h"
#include "platform/ui/layers/view_animation.h"

namespace {

constexpr double kSlideSeconds = 0.3;

}  // namespace

// The record is read at the moment of the tap, so before the first successful load postOrder is
// given a null product.
void QVMarketDetialViewController::tradeButtonDidClick() {
  placement_->postOrder(*tradeView_, loadedProduct(), canAlert_);
}

void QVMarketDetialViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
  tradeView_->endEditing(true);
}

// Reads the shared manager directly rather than position_, so it can run before receivePositions
// has stored a snapshot here.
void QVMarketDetialViewController::reloadAccountFinance() {
  tradeView_->setFinance(QVPusherManger::sharedManager()->position());
}

void QVMarketDetialViewController::receivePositions() {
  reloadAccountFinance();
  // Must be stored before the next call, which looks for the holding in position_ and not in the
  // manager.
  position_ = QVPusherManger::sharedManager()->position();
  judgeShowPositionView();
}

void QVMarketDetialViewController::loginStatusDidChange() {
  if (QVLogin::isLoginState()) reloadAccountFinance();
}

// Runs after a load and after each account update. It needs the record's symbol to match a
// holding, so updates that come before the first load leave the panel where it is.
void QVMarketDetialViewController::judgeShowPositionView() {
  const auto record = loadedProduct();
  if (!record) return;
  std::shared_ptr<QVHolds> found;
  // Without a snapshot (after a sign-out) there is no holding to show.
  if (position_ && position_->holds)
    for (const auto& hold : *position_->holds)
      if (hold && hold->symbol && hold->symbol == record->symbol) {
        found = hold;
        break;
      }
  const double bottom = rt::Device::current().screenSize().height();
  const QRectF frame = positionView_->frame();
  const auto slideTo = [this, frame](double top) {
    ui::animate(kSlideSeconds, 0, ui::AnimationOptions::CurveEaseOut, [this, frame, top] {
      positionView_->setFrame(QRectF(QPointF(frame.left(), top), frame.size()));
    });
  };
  if (found) {
    positionView_->setHolds(found);
    // A top equal to the screen height means the panel is hidden. The exact comparison works
    // because setupPositionView and slideTo(bottom) both store that same value. A raised panel
    // just takes the new holding. On a 667-point screen, an open market moves the top from 667 to
    // 554 and a closed one to 598.
    if (frame.top() != bottom) return;
    slideTo(bottom -
            (record->status ? QVMarketPositionView::kHeight : QVMarketPositionView::kBandHeight));
  } else if (frame.top() != bottom) {
    slideTo(bottom);
  }
}

void QVMarketDetialViewController::closeOutButtonDidClick() {
  confirmation_->ask(QVHoldingActions::kCloseQuestion,
                     QVBind::block(this, &QVMarketDetialViewController::unwind), 1000);
}

// Reads the holding again when the question is confirmed, since an account update may have
// replaced it after the tap.
void QVMarketDetialViewController::unwind() {
  const auto& hold = positionView_->holds();
  if (!hold) return;
  QVHoldingActions::closeAtMarket(kit_, hold->symbol, std::nullopt,
                                  [] { QVHUD::showSuccessWithStatus(QStringLiteral("平仓成功")); });
}

void QVMarketDetialViewController::stopButtonDidClick() {
  const auto& hold = positionView_->holds();
  if (!hold) return;
  // product_id is optional; without it an empty string is passed on.
  const QString productID = hold->product_id ? QString::number(*hold->product_id) : QString();
  stopOrders_ = QVHoldingActions::openStopOrders(
      *this, hold, productID, [] { QVNotify::post(QVNotes::LossOrSurplus, nullptr, 1); });
}
