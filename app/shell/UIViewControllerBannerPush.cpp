/*
 * Turns a tapped banner into a screen. The banner's type picks the web page or a native target,
 * and other types do nothing. A native target is looked up by push key in a fixed table, whose
 * prepare function copies what the screen needs from the option record into a QVScreenValues.
 * After the sign-in check QVScreens makes the screen by name, and it is titled and then pushed or
 * presented. The chat has no table entry and is opened directly.
 */
#include "app/shell/UIViewControllerBannerPush.h"

#include <QString>
#include <functional>

#include "app/api/QVBanner.h"
#include "app/api/QVProduct.h"
#include "app/api/QVUser.h"
#include "app/base/MsgCalculate.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVTool.h"
#include "app/session/QVLogin.h"
#include "app/shell/QVModalStacks.h"
#include "platform/services/chat.h"
#include "platform/services/screens/chat_view_manager.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/views/view_controller.h"

namespace UIViewControllerBannerPush {

namespace {

// Missing and empty text count the same, so a target can refuse both with one test.
bool nonEmpty(const std::optional<QString>& text) {
  return text && !text->isEmpty();
}

// What an app target opens; `prepare` fills the screen's values from the option record and
// answers false when the target lacks what the screen needs.
struct NativeTarget {
  // Compared with the banner's push key as text, so "1" does not match "11".
  const char* key;
  // The name under which QVScreens makes the screen.
  const char* screen;
  // When true and nobody is signed in, the login is presented in place of the screen.
  bool needsSignIn;
  const char* navigationTitle;  // null: the screen's own
  std::function<bool(const QVBannerOption&, QVScreenValues&)> prepare;
};

// For targets that need nothing from the option record; it accepts every banner, even one without
// a record.
bool takesNothing(const QVBannerOption&, QVScreenValues&) {
  return true;
}

// Built on the first call and shared by later ones. Keys must stay unique, because the lookup runs
// through the whole table and a later duplicate would win. Key "4" is missing here since
// gotoNativeViewControllerFrom handles it before the lookup.
const std::vector<NativeTarget>& nativeTargets() {
  static const std::vector<NativeTarget> targets = {
      {"1", "QVMarketDetialViewController", false, nullptr,
       [](const QVBannerOption& option, QVScreenValues& values) {
         // Only the product id is required; name and symbol are copied even when absent.
         if (!option.product_id) return false;
         values.product = std::make_shared<QVProduct>();
         values.product->name = option.chart_name;
         values.product->symbol = option.chart_symbol;
         values.product->id = option.product_id;
         return true;
       }},
      {"2", "QVSuperDetailViewController", false, nullptr,
       [](const QVBannerOption& option, QVScreenValues& values) {
         if (!option.user_id) return false;
         values.fromFindList = true;
         // The screen takes the id as text: 42 becomes "42".
         values.userID = QString::number(*option.user_id);
         return true;
       }},
      {"3", "QVExplainDetailViewController", false, nullptr,
       [](const QVBannerOption& option, QVScreenValues& values) {
         // Both texts are required. The title also ends up in the navigation bar, because this
         // entry has no fixed title.
         if (!nonEmpty(option.faq_title) || !nonEmpty(option.faq_url)) return false;
         values.title = option.faq_title;
         values.detailUrl = option.faq_url;
         return true;
       }},
      {"5", "QVChartLandscapeViewController", false, nullptr,
       [](const QVBannerOption& option, QVScreenValues& values) {
         // Unlike target "1", the chart needs name and symbol, and the product's id is left unset.
         if (!nonEmpty(option.chart_name) || !nonEmpty(option.chart_symbol)) return false;
         values.product = std::make_shared<QVProduct>();
         values.product->name = option.chart_name;
         values.product->symbol = option.chart_symbol;
         return true;
       }},
      {"6", "QVMessageViewController", true, "高手动态", takesNothing},
      {"7", "QVFollowListViewController", true, "我的关注", takesNothing},
      {"8", "QVShareViewController", true, "邀请好友", takesNothing},
      {"9", "QVTaskViewController", true, "赠金任务", takesNothing},
      {"10", "QVEditViewController", true, "编辑资料", takesNothing},
      {"11", "QVMatchViewController", false, nullptr, takesNothing},
      {"12", "QVMatchRankingViewController", false, nullptr,
       [](const QVBannerOption& option, QVScreenValues& values) {
         // The id may be absent; the ranking opens all the same.
         values.matchID = option.match_id;
         return true;
       }},
      {"13", "QVMasterHandViewController", false, nullptr, takesNothing},
      {"14", "QVProductRankingViewController", false, nullptr, takesNothing},
      {"15", "QVPayViewController", true, nullptr, takesNothing},
      {"16", "QVWithdrawalViewController", true, nullptr,
       [](const QVBannerOption&, QVScreenValues& values) {
         // This sets the name, not the title, so gotoNativeViewControllerFrom leaves the
         // navigation title alone.
         values.name = QStringLiteral("取款");
         return true;
       }},
  };
  return targets;
}

// The customer-service chat pushed onto the caller's stack, told who the client is.
void openChat(ui::ViewController& caller) {
  const QColor red = QVTool::redColor();
  svc::ChatViewManager manager({Qt::white, Qt::white, red, red});
  manager.pushChatViewController(caller);

  if (QVLogin::isLoginState()) {
    const auto user = QVLogin::getUserInfor();
    // Absent user fields are sent as empty strings, and the user's id travels as text under
    // "comment".
    svc::Chat::shared().setClientInfo(svc::ChatClientInfo{
        {QStringLiteral("name"), user->name.value_or(QString())},
        {QStringLiteral("comment"), user->id ? QString::number(*user->id) : QString()},
        {QStringLiteral("tel"), user->phone.value_or(QString())},
        {QStringLiteral("avatar"), user->avatar_url.value_or(QString())},
        {QStringLiteral("email"), user->email.value_or(QString())},
        {QStringLiteral("source"), QStringLiteral("iOS客户端")},
    });
  } else {
    // Signed out, the chat is given an empty optional instead of a user's details.
    svc::Chat::shared().setClientInfo(std::nullopt);
  }
  // The count stays; every bell redraws.
  MsgCalculate::updateMessageCount(0);
}

}  // namespace

// A banner that is null or has no type is ignored.
void gotoFrom(ui::ViewController& caller, const std::shared_ptr<QVBanner>& banner) {
  if (!banner || !banner->type) return;
  if (*banner->type == QStringLiteral("h5"))
    gotoHTMLViewControllerFrom(caller, banner);
  else if (*banner->type == QStringLiteral("app"))
    gotoNativeViewControllerFrom(caller, banner);
}

void gotoHTMLViewControllerFrom(ui::ViewController& caller,
                                const std::shared_ptr<QVBanner>& banner) {
  // Without both a title and a link no page is opened.
  if (!banner || !nonEmpty(banner->title) || !nonEmpty(banner->link)) return;
  QVScreenValues values;
  values.banner = banner;
  UIViewControllerPush::push(
      caller, QVScreens::shared().make(QStringLiteral("QVBannerHTMLLinkViewController"), values),
      true);
}

// Works in a fixed order: find the target, prepare its values, check the sign-in, make the screen,
// title it, show it. Each step that fails ends the call without opening the target.
void gotoNativeViewControllerFrom(ui::ViewController& caller,
                                  const std::shared_ptr<QVBanner>& banner) {
  if (!banner || !banner->push_key) return;
  const QString& key = *banner->push_key;
  if (key == QStringLiteral("4")) {
    openChat(caller);
    return;
  }
  const NativeTarget* target = nullptr;
  for (const NativeTarget& candidate : nativeTargets()) {
    if (key == QLatin1String(candidate.key)) target = &candidate;
  }
  if (!target) return;

  // Stands in for an absent option record, so prepare can read its fields without a null check.
  // Target "1" then refuses for want of a product id, while "12" opens without a match id.
  const QVBannerOption noOption;
  QVScreenValues values;
  // Preparing comes before the sign-in check, so a target that refuses its record never brings up
  // the login.
  if (!target->prepare(banner->option ? *banner->option : noOption, values)) return;
  if (target->needsSignIn && !QVLogin::isLoginState()) {
    // The call ends here; the target is not opened from this function once the login is done.
    QVModalStacks::presentLogin(nullptr, &caller);
    return;
  }
  auto screen = QVScreens::shared().make(QString::fromLatin1(target->screen), values);
  if (!screen) return;
  // A fixed title from the table wins over one that prepare took from the banner; with neither,
  // the screen keeps its own.
  if (target->navigationTitle)
    screen->navigationItem()->setTitle(QString::fromUtf8(target->navigationTitle));
  else if (values.title)
    screen->navigationItem()->setTitle(*values.title);

  // The landscape chart is presented over the caller; the other targets go onto its navigation
  // stack.
  if (key == QStringLiteral("5"))
    caller.presentViewController(std::move(screen), true);
  else
    UIViewControllerPush::push(caller, std::move(screen), true);
}

}  // namespace UIViewControllerBannerPush
