#pragma once

#include <QSizeF>
#include <QString>
#include <boost/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/base/MainNavigationController.h"
#include "app/base/QVScreenNames.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/view_controller.h"
#include "platform/ui/views/window.h"
#include "tests/support/app/app_harness.h"
#include "tools/broker/answer.h"

namespace communitytest {

using apptest::RecordingScreen;

// The app of the community's tests (apptest::AppHarness), with recording screens for the
// screens of other subsystems it opens: the product detail, the chat and the login.
class CommunityApp : public apptest::AppHarness {
 public:
  explicit CommunityApp(QSizeF size = apptest::kPhoneScreen) : AppHarness(size) {
    for (const QString& name :
         {QVScreenNames::kMarketDetialViewController, QVScreenNames::kChatViewController,
          QVScreenNames::kLoginViewController})
      record(name);
  }
  ~CommunityApp() override { settle(); }

  // The modal login presented over the whole interface, in a navigation stack of its own from
  // the window's root (gotoLogin); null when none is up.
  std::shared_ptr<RecordingScreen> presentedLogin() const {
    const auto root = window->rootViewController();
    if (!root) return nullptr;
    auto presented = root->presentedViewController();
    while (presented && presented->presentedViewController())
      presented = presented->presentedViewController();
    const auto stack = std::dynamic_pointer_cast<ui::NavigationController>(presented);
    if (!stack || stack->viewControllers().empty()) return nullptr;
    const auto login = std::dynamic_pointer_cast<RecordingScreen>(stack->viewControllers().front());
    return login && login->className == QVScreenNames::kLoginViewController ? login : nullptr;
  }

  // Puts `root` in the window inside a navigation stack, without waiting for any answer: the
  // screen as it is before its requests come back.
  template <class Screen>
  std::shared_ptr<Screen> showAtOnce(std::shared_ptr<Screen> root) {
    navigation = ui::ViewController::create<MainNavigationController>(root);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    driver.runUntilIdle();
    return root;
  }

  // Runs until the broker has received `count` requests for `path`: a request whose answer is
  // held back is then out, and a scripted answer changed afterwards is not its answer.
  bool waitForRequests(const std::string& path, std::size_t count,
                       const std::string& method = "GET") {
    return waitFor([&] { return received(path, method).size() >= count; });
  }

  // The screen on top of the test's navigation stack.
  std::shared_ptr<ui::ViewController> top() const {
    return navigation ? navigation->topViewController() : nullptr;
  }
};

// A person as the broker answers one: id and name, the rest added by the caller.
inline boost::json::object person(long long id, const std::string& name) {
  return boost::json::object{{"id", id}, {"name", name}};
}

// {"users": [...]}, with paging headers when `page` is given.
inline broker::Answer usersAnswer(const std::vector<boost::json::object>& users, int page = 0,
                                  int totalPages = 0) {
  boost::json::array list;
  for (const auto& user : users)
    list.push_back(user);
  auto answer = broker::Answer::json(200, boost::json::object{{"users", list}});
  if (page > 0)
    answer.withHeader("x-page", std::to_string(page))
        .withHeader("x-total-pages", std::to_string(totalPages));
  return answer;
}

// `count` people numbered from `firstId`, named "用户<id>".
inline std::vector<boost::json::object> people(int count, long long firstId = 20001) {
  std::vector<boost::json::object> made;
  for (int i = 0; i < count; ++i)
    made.push_back(person(firstId + i, "用户" + std::to_string(firstId + i)));
  return made;
}

// {"products": [...]} of `count` traded products numbered from 101.
inline broker::Answer tradedProducts(int count) {
  boost::json::array list;
  for (int i = 0; i < count; ++i)
    list.push_back(boost::json::object{{"id", 101 + i},
                                       {"name", "品种" + std::to_string(i + 1)},
                                       {"symbol", "SYM" + std::to_string(i + 1)},
                                       {"ptrade_count", 3 + i},
                                       {"win_rate", 50.0 + i},
                                       {"avg_rate", i % 2 ? -1.2 : 2.5}});
  return broker::Answer::json(200, boost::json::object{{"products", list}});
}

// {"orders": [...]} of `count` filled orders, with paging headers.
inline broker::Answer ordersPage(int count, int page, int totalPages) {
  boost::json::array list;
  for (int i = 0; i < count; ++i)
    list.push_back(boost::json::object{{"id", 800000 + page * 100 + i},
                                       {"side_name", i % 2 ? "卖出" : "买入"},
                                       {"avg_px", 2030.5 + i},
                                       {"profit_rate", i % 3 == 0 ? 0.0 : 1.5 - i * 0.2},
                                       {"last_updated", "2026-12-17T09:30:00+0800"}});
  return broker::Answer::json(200, boost::json::object{{"orders", list}})
      .withHeader("x-page", std::to_string(page))
      .withHeader("x-total-pages", std::to_string(totalPages));
}

}  // namespace communitytest
