#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "app/core/QVNotification.h"

struct QVUserModel;
struct QVJPushModel;
struct QVOrder;
struct QVProduct;

// What "QV_LoginStateChange" carries: {"QVIsLoginKey": bool, "userModel": the sign-in result},
// the result only on sign-in.
struct QVLoginStateChange {
  bool isLogin = false;
  std::shared_ptr<QVUserModel> userModel;

  rt::UserInfo toUserInfo() const;
  static std::optional<QVLoginStateChange> fromUserInfo(const rt::UserInfo& info);
};

// The notifications the app posts from screen to screen, each with what it carries. The object
// (sender) of each is noted; "the application" is QVSessionBridge::applicationObject().
namespace QVNotes {

// Sign-in and sign-out; object the application.
inline constexpr QVNotification<QVLoginStateChange> LoginStateChange{u"QV_LoginStateChange"};
// A 401 to PUT or PATCH ended the sign-in; object the application.
inline constexpr QVNotification<void> Unauthorized{u"QV_Unauthorized"};
// A remote notification about a product (a QVJPushProduct or a QVJPushRemind) or a private
// message (a QVJPushMessage), stamped with the application's state; the record is the object
// too. Posted by the application delegate, heard by the root tab bar.
inline constexpr QVNotification<std::shared_ptr<QVJPushModel>> PopMarktDetail{u"ISPopMarktDetail",
                                                                              u"object"};
inline constexpr QVNotification<std::shared_ptr<QVJPushModel>> ReloadRankMessageVC{
    u"ISReloadRankMessageVC", u"object"};
// The product detail screen is about to go; object the screen.
inline constexpr QVNotification<void> RemetoDetialViewControllerWillDismiss{
    u"QVRemetoDetialViewControllerWillDismiss"};
// Object the application delegate.
inline constexpr QVNotification<void> ApplicationDidEnterBackground{
    u"QVApplicationDidEnterBackground"};
inline constexpr QVNotification<void> ApplicationWillEnterForeground{
    u"QVApplicationWillEnterForeground"};
// A tap on the status bar; no object.
inline constexpr QVNotification<void> StatusBarTapped{u"statusBarTappedNotification"};
// The network state, for screens that opt into showing it (QVViewController's renderMode);
// object the application. Nothing posts them yet.
inline constexpr QVNotification<void> NoNetWork{u"KWNONetWorkNote"};
inline constexpr QVNotification<void> NetWorkBegin{u"KWNetWorkBeginNote"};
inline constexpr QVNotification<void> NetWorkEnd{u"KWNetWorkEndNote"};
inline constexpr QVNotification<void> NetWorkFaild{u"KWNetWorkFaildNote"};
// The unread count changed (MsgCalculate); object the application.
inline constexpr QVNotification<void> MessageCountDidUpdate{u"MsgCalculateDidUpdate"};
// A new account snapshot of the realtime feed; no object.
inline constexpr QVNotification<void> ReloadView{u"QV_Notification_ReloadView"};
// An order changed; the object is the order too.
inline constexpr QVNotification<std::shared_ptr<QVOrder>> OrderReload{
    u"QV_Notification_OrderReload", u"object"};
// Which page of the trading tab to show: 0 positions, 1 pending orders, 2 trades, 3 funds.
inline constexpr QVNotification<int> LossOrSurplus{u"QVLossOrSurplusNotification", u"object"};
// The signed-in user's profile changed: {"userModel": the updated result}.
inline constexpr QVNotification<std::shared_ptr<QVUserModel>> UserInforEdit{u"QVUserInforEditNote",
                                                                            u"userModel"};
// A product joined or left the watchlist: {"QVOptionalResultKey": the product}.
inline constexpr QVNotification<std::shared_ptr<QVProduct>> DidAddOptional{u"QVDidAddOptionalNote",
                                                                           u"QVOptionalResultKey"};
inline constexpr QVNotification<std::shared_ptr<QVProduct>> DidDeleteOptional{
    u"QVDidDeleteOptionalNote", u"QVOptionalResultKey"};
// A stock list starts loading its first page; object that list.
inline constexpr QVNotification<void> StockListReloadData{u"kStockViewControllerReloadData"};
// The market tab's back-to-top button; object the list page that scrolled.
inline constexpr QVNotification<void> MarketShowTopButton{u"QVMarketViewControllerShowTopButton"};
inline constexpr QVNotification<void> MarketHideTopButton{u"QVMarketViewControllerHidenTopButton"};

}  // namespace QVNotes
