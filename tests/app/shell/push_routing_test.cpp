#include <gtest/gtest.h>

#include "app/api/QVJPushModel.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/MsgCalculate.h"
#include "app/core/QVAppNotifications.h"
#include "shell_app_support.h"

namespace {

using shellapp::App;

// A launched program (tabs on screen) that records the routed payloads.
class PushRoutingTest : public ::testing::Test {
 protected:
  PushRoutingTest() {
    shell.seenFirstRunPages();
    shell.launch();
    const auto record = [this](const std::shared_ptr<QVJPushModel>& model) {
      routed.push_back(model);
    };
    productObserver = QVNotify::observe(QVNotes::PopMarktDetail, {}, record);
    messageObserver = QVNotify::observe(QVNotes::ReloadRankMessageVC, {}, record);
  }
  ~PushRoutingTest() override {
    rt::NotificationCenter::defaultCenter().removeObserver(productObserver);
    rt::NotificationCenter::defaultCenter().removeObserver(messageObserver);
  }

  App shell;
  std::vector<std::shared_ptr<QVJPushModel>> routed;
  rt::ObserverId productObserver;
  rt::ObserverId messageObserver;
};

TEST_F(PushRoutingTest, EachCallbackCountsHandsOverClearsTheBadgeAndRoutesAsItsRowSays) {
  using svc::PushCallback;
  struct Row {
    PushCallback callback;
    bool remoteTrigger;
    int unread;
    bool handedOver;
    bool badgeCleared;
    bool routed;
  };
  const Row rows[] = {
      {PushCallback::Delivery, true, 0, true, false, false},
      {PushCallback::DeliveryWithFetch, true, 1, true, false, true},
      {PushCallback::WillPresent, true, 1, true, false, false},
      {PushCallback::WillPresent, false, 0, false, false, false},
      {PushCallback::Opened, true, 0, true, true, true},
      {PushCallback::Opened, false, 0, false, false, false},
  };
  const auto payload = App::payload(R"({"type": "subscribe_price", "product": {"id": 12},
                                        "aps": {"alert": "EUR/USD 到价", "badge": 3}})");
  auto& push = svc::Push::shared();
  auto& application = ui::Application::shared();
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << static_cast<int>(row.callback) << " remote " << row.remoteTrigger);
    MsgCalculate::cleanMessageCount();
    application.setApplicationIconBadgeNumber(5);
    routed.clear();
    const std::size_t handedBefore = push.handedOverPayloads().size();

    ASSERT_TRUE(push.deliverForTesting(row.callback, payload, row.remoteTrigger));
    shell.settle();
    EXPECT_EQ(MsgCalculate::messageCount(), row.unread);
    EXPECT_EQ(push.handedOverPayloads().size() - handedBefore, row.handedOver ? 1u : 0u);
    EXPECT_EQ(application.applicationIconBadgeNumber(), row.badgeCleared ? 0 : 5);
    EXPECT_EQ(routed.size(), row.routed ? 1u : 0u);

    const svc::PushDelivery& delivery = push.deliveries().back();
    EXPECT_EQ(delivery.completed, row.callback != PushCallback::Delivery);
    if (row.callback == PushCallback::WillPresent) {
      EXPECT_EQ(delivery.presentationOptions,
                svc::PushOption::Badge | svc::PushOption::Sound | svc::PushOption::Alert);
    }
    // Whatever a screen the route opened, it goes before the next row.
    if (shell.root()->presentedViewController()) {
      shell.root()->dismissViewControllerAnimated(false);
      rt::NotificationCenter::defaultCenter().post(
          QStringLiteral("QVRemetoDetialViewControllerWillDismiss"));
    }
    shell.settle();
  }
}

TEST_F(PushRoutingTest, TheTypePicksTheRecordAndTheNotificationStampedWithTheState) {
  struct Case {
    const char* payload;
    const char* notification;  // null: nothing is posted
  };
  const Case cases[] = {
      {R"({"type": "live_follow", "user": {"id": 3}, "product": {"id": 12}, "order": {"id": 9},
           "sender": {"id": 4}, "_j_msgid": 77})",
       "ISPopMarktDetail"},
      {R"({"type": "subscribe_price", "product": {"id": 12}})", "ISPopMarktDetail"},
      {R"({"type": "message", "message": {"id": 1, "sender": {"id": 4}}, "sender": {"id": 4}})",
       "ISReloadRankMessageVC"},
      {R"({"type": "message"})", "ISReloadRankMessageVC"},
      {R"({"type": "order", "product": {"id": 12}})", nullptr},
      {R"({"type": 7})", nullptr},
      {R"({"product": {"id": 12}})", nullptr},
      {R"({})", nullptr},
  };
  std::vector<QString> names;
  auto& center = rt::NotificationCenter::defaultCenter();
  const auto nameObserver =
      center.addObserver({}, QString(), nullptr, [&](const rt::Notification& note) {
        if (note.name.startsWith(u"IS")) names.push_back(note.name);
      });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    routed.clear();
    names.clear();
    shell.app->noticationHandleWithUserInfor(App::payload(c.payload));
    if (!c.notification) {
      EXPECT_TRUE(routed.empty());
      EXPECT_TRUE(names.empty());
      continue;
    }
    ASSERT_EQ(routed.size(), 1u);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], QString::fromLatin1(c.notification));
    EXPECT_EQ(routed[0]->applicationState, 0) << "active";
    shell.app->leftSlideVC()->closeLeftView();
    if (shell.root()->presentedViewController()) shell.root()->dismissViewControllerAnimated(false);
    QVNotify::post(QVNotes::RemetoDetialViewControllerWillDismiss);
    shell.settle();
  }
  center.removeObserver(nameObserver);

  routed.clear();
  shell.app->noticationHandleWithUserInfor(App::payload(cases[0].payload));
  ASSERT_EQ(routed.size(), 1u);
  const auto follow = std::dynamic_pointer_cast<QVJPushProduct>(routed[0]);
  ASSERT_TRUE(follow);
  EXPECT_EQ(follow->user->id, 3);
  EXPECT_EQ(follow->product->id, 12);
  EXPECT_EQ(follow->order->id, 9);
  EXPECT_EQ(follow->_j_msgid, 77);

  ui::Application::shared().enterBackground();
  routed.clear();
  shell.app->noticationHandleWithUserInfor(App::payload(cases[1].payload));
  ASSERT_EQ(routed.size(), 1u);
  EXPECT_EQ(routed[0]->applicationState, 2) << "background";
  EXPECT_TRUE(std::dynamic_pointer_cast<QVJPushRemind>(routed[0]));
}

}  // namespace
