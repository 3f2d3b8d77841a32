/*
 * Checks that the messages screens can be opened by name. registerAll() makes them known to the
 * shared QVScreens, whose make() turns a name and optional QVScreenValues into a controller, so
 * registration has to come first. A table covers the class behind each name; the checks after it
 * cover the title, user and presentation flag passed along in the values.
 */
#include <gtest/gtest.h>

#include "app/api/QVUser.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/messages/QVChatViewController.h"
#include "app/messages/QVMessageCenterViewController.h"
#include "app/messages/QVMessageListViewController.h"
#include "app/messages/QVMessageViewController.h"
#include "app/messages/QVMessagesScreens.h"
#include "app/messages/QVNoticationCenterViewController.h"
#include "app/messages/QVSubscribePricesViewController.h"
#include "app/messages/QVSystemMessageListViewController.h"
#include "messages_test_support.h"

namespace {

// A null pointer casts to null, so one call catches both a name that makes no screen and one that
// makes the wrong class. Each instantiation is a plain function and fits the table's function
// pointer.
template <class T>
bool isA(const std::shared_ptr<ui::ViewController>& screen) {
  return std::dynamic_pointer_cast<T>(screen) != nullptr;
}

TEST(MessagesScreensTest, EachNameOpensItsScreenWithWhatItIsGiven) {
  messagestest::MessagesApp app;
  QVMessagesScreens::registerAll();
  struct Case {
    const char* className;
    const QString& name;
    bool (*opens)(const std::shared_ptr<ui::ViewController>&);
  };
  const Case cases[] = {
      {"QVMessageCenterViewController", QVScreenNames::kMessageCenterViewController,
       isA<QVMessageCenterViewController>},
      {"QVMessageViewController", QVScreenNames::kMessageViewController,
       isA<QVMessageViewController>},
      {"QVChatViewController", QVScreenNames::kChatViewController, isA<QVChatViewController>},
      {"QVMessageListViewController", QVScreenNames::kMessageListViewController,
       isA<QVMessageListViewController>},
      {"QVSystemMessageListViewController", QVScreenNames::kSystemMessageListViewController,
       isA<QVSystemMessageListViewController>},
      {"QVNoticationCenterViewController", QVScreenNames::kNoticationCenterViewController,
       isA<QVNoticationCenterViewController>},
      {"QVSubscribePricesViewController", QVScreenNames::kSubscribePricesViewController,
       isA<QVSubscribePricesViewController>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    // The constant must spell the class name exactly, so renaming a screen means changing both
    // together.
    EXPECT_EQ(c.name, QString::fromLatin1(c.className));
    EXPECT_TRUE(c.opens(QVScreens::shared().make(c.name)));
  }

  // The router titles the trade messages "高手动态"; the price alerts are "报价提醒" untitled.
  QVScreenValues titled;
  titled.title = QStringLiteral("高手动态");
  EXPECT_EQ(QVScreens::shared().make(QVScreenNames::kMessageViewController, titled)->title(),
            QStringLiteral("高手动态"));
  // Made without values, so this title is the controller's own and not one handed in.
  EXPECT_EQ(QVScreens::shared().make(QVScreenNames::kSubscribePricesViewController)->title(),
            QStringLiteral("报价提醒"));

  // The tab bar opens the chat with the push's sender, presented.
  QVScreenValues forChat;
  forChat.user = std::make_shared<QVUser>();
  forChat.user->id = 10002;
  forChat.isPresent = true;
  const auto chat = std::dynamic_pointer_cast<QVChatViewController>(
      QVScreens::shared().make(QVScreenNames::kChatViewController, forChat));
  ASSERT_TRUE(chat);
  // Compares pointers, not ids: the chat must hold the very QVUser object it was given, and an
  // equal copy would fail.
  EXPECT_EQ(chat->user(), forChat.user);
  EXPECT_TRUE(chat->isPresent());
}

}  // namespace
