#include "app/base/UIViewControllerBannerPush.h"

#include <QString>
#include <functional>

#include "app/api/QVBanner.h"
#include "app/api/QVProduct.h"
#include "app/base/MsgCalculate.h"
#include "app/base/QVCustomerChat.h"
#include "app/base/QVModalStacks.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/session/QVLogin.h"
#include "platform/services/chat.h"
#include "platform/services/screens/chat_view_manager.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/views/view_controller.h"

namespace UIViewControllerBannerPush {

namespace {

bool nonEmpty(const std::optional<QString>& text) {
  return text && !text->isEmpty();
}

// What an app target opens; `prepare` fills the screen's values from the option record and
// answers false when the target lacks what the screen needs.
struct NativeTarget {
  const char* key;
  const QString& screen;
  bool needsSignIn;
  const char* navigationTitle;  // null: the screen's own
  std::function<bool(const QVBannerOption&, QVScreenValues&)> prepare;
};

bool takesNothing(const QVBannerOption&, QVScreenValues&) {
  return true;
}

const std::vector<NativeTarget>& nativeTargets() {
  static const std::vector<NativeTarget> targets = {
      {"1", QVScreenNames::kMarketDetialViewController, false, nullptr,
       [](const QVBannerOption& option, QVScreenValues& values) {
         if (!option.product_id) return false;
         values.product = std::make_shared<QVProduct>();
         values.product->name = option.chart_name;
         values.product->symbol = option.chart_symbol;
         values.product->id = option.product_id;
         return true;
       }},
      {"2", QVScreenNames::kSuperDetailViewController, false, nullptr,
       [](const QVBannerOption& option, QVScreenValues& values) {
         if (!option.user_id) return false;
         values.fromFindList = true;
         values.userID = QString::number(*option.user_id);
         return true;
       }},
      {"3", QVScreenNames::kExplainDetailViewController, false, nullptr,
       [](const QVBannerOption& option, QVScreenValues& values) {
         if (!nonEmpty(option.faq_title) || !nonEmpty(option.faq_url)) return false;
         values.title = option.faq_title;
         values.detailUrl = option.faq_url;
         return true;
       }},
      {"5", QVScreenNames::kChartLandscapeViewController, false, nullptr,
       [](const QVBannerOption& option, QVScreenValues& values) {
         if (!nonEmpty(option.chart_name) || !nonEmpty(option.chart_symbol)) return false;
         values.product = std::make_shared<QVProduct>();
         values.product->name = option.chart_name;
         values.product->symbol = option.chart_symbol;
         return true;
       }},
      {"6", QVScreenNames::kMessageViewController, true, "高手动态", takesNothing},
      {"7", QVScreenNames::kFollowListViewController, true, "我的关注", takesNothing},
      {"8", QVScreenNames::kShareViewController, true, "邀请好友", takesNothing},
      {"9", QVScreenNames::kTaskViewController, true, "赠金任务", takesNothing},
      {"10", QVScreenNames::kEditViewController, true, "编辑资料", takesNothing},
      {"11", QVScreenNames::kMatchViewController, false, nullptr, takesNothing},
      {"12", QVScreenNames::kMatchRankingViewController, false, nullptr,
       [](const QVBannerOption& option, QVScreenValues& values) {
         values.matchID = option.match_id;
         return true;
       }},
      {"13", QVScreenNames::kMasterHandViewController, false, nullptr, takesNothing},
      {"14", QVScreenNames::kProductRankingViewController, false, nullptr, takesNothing},
      {"15", QVScreenNames::kPayViewController, true, nullptr, takesNothing},
      {"16", QVScreenNames::kWithdrawalViewController, true, nullptr,
       [](const QVBannerOption&, QVScreenValues& values) {
         values.name = QStringLiteral("取款");
         return true;
       }},
  };
  return targets;
}

// The customer-service chat pushed onto the caller's stack, told who the client is.
void openChat(ui::ViewController& caller) {
  svc::ChatViewManager(QVCustomerChat::style()).pushChatViewController(caller);
  svc::Chat::shared().setClientInfo(QVCustomerChat::clientInfoOfSignedInUser());
  // The count stays; every bell redraws.
  MsgCalculate::updateMessageCount(0);
}

}  // namespace

void gotoFrom(ui::ViewController& caller, const std::shared_ptr<QVBanner>& banner) {
  if (!banner || !banner->type) return;
  if (*banner->type == QStringLiteral("h5"))
    gotoHTMLViewControllerFrom(caller, banner);
  else if (*banner->type == QStringLiteral("app"))
    gotoNativeViewControllerFrom(caller, banner);
}

void gotoHTMLViewControllerFrom(ui::ViewController& caller,
                                const std::shared_ptr<QVBanner>& banner) {
  if (!banner || !nonEmpty(banner->title) || !nonEmpty(banner->link)) return;
  QVScreenValues values;
  values.banner = banner;
  UIViewControllerPush::push(
      caller, QVScreens::shared().make(QVScreenNames::kBannerHTMLLinkViewController, values), true);
}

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

  const QVBannerOption noOption;
  QVScreenValues values;
  if (!target->prepare(banner->option ? *banner->option : noOption, values)) return;
  if (target->needsSignIn && !QVLogin::isLoginState()) {
    QVModalStacks::presentLogin(nullptr, &caller);
    return;
  }
  auto screen = QVScreens::shared().make(target->screen, values);
  if (!screen) return;
  if (target->navigationTitle)
    screen->navigationItem()->setTitle(QString::fromUtf8(target->navigationTitle));
  else if (values.title)
    screen->navigationItem()->setTitle(*values.title);

  if (key == QStringLiteral("5"))
    caller.presentViewController(std::move(screen), true);
  else
    UIViewControllerPush::push(caller, std::move(screen), true);
}

}  // namespace UIViewControllerBannerPush
