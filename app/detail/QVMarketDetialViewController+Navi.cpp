// The navigation bar of the product screen: the two-line title, the price-alert button and
// the watchlist button.
#include "app/api/QVLikeTool.h"
#include "app/api/QVProduct.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVSessionBridge.h"
#include "app/detail/QVDetailPriceText.h"
#include "app/detail/QVMarketDetialViewController.h"
#include "app/market/QVLikeErrors.h"
#include "app/market/QVRemindSettingViewController.h"
#include "app/session/QVLogin.h"
#include "app/signin/UIViewControllerGoLogin.h"
#include "app/trading/QVMarketDetialTitleView.h"
#include "platform/graphics/image.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"

namespace {

gfx::Image alertImage(bool subscribed) {
  return gfx::Image::named(subscribed ? QStringLiteral("opt_nav_ico_rem_sel")
                                      : QStringLiteral("opt_nav_ico_rem_nor"));
}

gfx::Image watchlistImage(bool inWatchlist) {
  return gfx::Image::named(inWatchlist ? QStringLiteral("opt_nav_ico_add_sel")
                                       : QStringLiteral("opt_nav_ico_add_nor"));
}

}  // namespace

// Needs a loaded product, because the record is read without a null test. Each call makes a new
// title view and new buttons from that record and replaces those in the navigation item.
void QVMarketDetialViewController::setupNavi() {
  const auto record = loadedProduct();
  auto title = QVMarketDetialTitleView::titleViewWithTitle(record->name.value_or(QString()),
                                                           record->symbol.value_or(QString()));
  QRectF frame = title->frame();
  frame.setHeight(44);
  title->setFrame(frame);
  navigationItem()->setTitleView(title);

  // The width of 63 is exactly what the two buttons need: the second starts at 38, which leaves 14
  // after the first, and is 25 wide.
  naviButtons_ = ui::View::create<ui::View>(QRectF(0, 0, 63, 26));
  naviButtons_->setBackgroundColor(Qt::transparent);
  remindbutton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(0, 5, 24, 26));
  remindbutton_->setImage(alertImage(record->subscribe), ui::ControlState::Normal);
  // Touch down acts as soon as the finger lands, without waiting for its release.
  QVBind::control(*remindbutton_, ui::ControlEvent::TouchDown, this,
                  &QVMarketDetialViewController::gotoSettingRemind);
  naviButtons_->addSubview(remindbutton_);

  // The record only gives the starting state; after that the button follows this flag, which
  // watchlistChanged updates once a change has succeeded.
  inWatchlist_ = record->like;
  selectbutton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(38, 5, 25, 25));
  selectbutton_->setImage(watchlistImage(inWatchlist_), ui::ControlState::Normal);
  QVBind::control(*selectbutton_, ui::ControlEvent::TouchDown, this,
                  &QVMarketDetialViewController::watchlistTapped);
  naviButtons_->addSubview(selectbutton_);
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withCustomView(naviButtons_));
}

void QVMarketDetialViewController::gotoSettingRemind() {
  // A signed-out user is sent to the login and the tap ends there; the editor does not open by
  // itself afterwards.
  if (!QVLogin::isLoginState()) {
    UIViewControllerGoLogin::gotoLogin(*this);
    return;
  }
  auto editor = ui::ViewController::create<QVRemindSettingViewController>();
  editor->navigationItem()->setTitle(QStringLiteral("提醒设置"));
  editor->setModel(detialModel_);
  // The editor gets a weak pointer, so its callback neither keeps the button alive nor touches one
  // that is gone. The cast back is valid because the pointer was taken from a Button.
  editor->setBackBlock([weak = std::weak_ptr<ui::View>(remindbutton_)] {
    if (const auto button = std::static_pointer_cast<ui::Button>(weak.lock()))
      button->setImage(alertImage(true), ui::ControlState::Normal);
  });
  UIViewControllerPush::push(*this, editor, true);
}

// The flag does not change at the tap itself, so after a failed request the next tap asks for the
// same change again.
void QVMarketDetialViewController::watchlistTapped() {
  if (inWatchlist_)
    deleteStock();
  else
    addStock();
}

void QVMarketDetialViewController::addStock() {
  changeWatchlist(true);
}

void QVMarketDetialViewController::deleteStock() {
  changeWatchlist(false);
}

// Adding and removing share this path and differ in the call sent and in the flag handed to
// watchlistChanged. The sign-in test comes before the buttons are disabled, so the early return
// cannot leave them locked.
void QVMarketDetialViewController::changeWatchlist(bool add) {
  if (!QVLogin::isLoginState()) {
    UIViewControllerGoLogin::gotoLogin(*this);
    return;
  }
  const auto item = navigationItem()->rightBarButtonItem();
  // While the change is out the buttons take no touch, so a second tap sends nothing.
  const auto setButtonsEnabled = [this, item](bool enabled) {
    // The bar item is captured by value, so the item that was disabled is the one enabled again,
    // even if setupNavi has replaced it in the meantime.
    if (item) item->setEnabled(enabled);
    if (naviButtons_) naviButtons_->setUserInteractionEnabled(enabled);
  };
  setButtonsEnabled(false);
  const auto record = loadedProduct();
  // Enabling the buttons belongs to the finally step and not to the success handler; otherwise a
  // failed request would leave them dead.
  kit_.request(Load::Watchlist)
      .finally([setButtonsEnabled] { setButtonsEnabled(true); })
      .send(
          add ? QVLikeTool::likeProduct : QVLikeTool::unLikeProduct, QStringLiteral("product"),
          record ? record->id : std::nullopt,
          [this, add](int, const net::HeaderFields&, std::shared_ptr<QVModel> answer) {
            // An answer without a message is passed on as an empty string.
            watchlistChanged(add, answer && answer->msg ? *answer->msg : QString());
          },
          [](int status, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            // Only the error is shown here: the flag and the picture still match the state before
            // the tap.
            QVLikeErrors::showErrorCode(status);
          },
          nullptr);
}

void QVMarketDetialViewController::watchlistChanged(bool added, const QString& message) {
  inWatchlist_ = added;
  selectbutton_->setImage(watchlistImage(added), ui::ControlState::Normal);
  QVHUD::showSuccessWithStatus(message);
  const auto record = loadedProduct();
  if (!added) {
    // A removal is announced with the record as it stands and returns before the percentage is
    // worked out.
    QVNotify::post(QVNotes::DidDeleteOptional, QVSessionBridge::applicationObject(), record);
    return;
  }
  // The lists show the change; without both prices, or with no previous close to divide by,
  // the record keeps what it had.
  if (record)
    if (const auto change =
            QVDetailPriceText::changeInPercent(record->current_price, record->prev_close))
      record->change_in_percent = change;
  // Posted after the record is updated, so receivers can read the new percentage from it: a price
  // of 105 over a close of 100 arrives as 5. With no record loaded, the notification still goes
  // out, carrying a null one.
  QVNotify::post(QVNotes::DidAddOptional, QVSessionBridge::applicationObject(), record);
}
