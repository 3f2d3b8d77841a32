/*
 * Checks the arithmetic, the storage and the posts of the unread message count. The fixture puts
 * the user defaults on a scratch file and listens for the update note, recording the count that
 * can be read at the moment of each post. A test can thus tell how many posts there were and
 * whether the new count was stored before them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/base/MsgCalculate.h"
#include "app/core/QVSessionBridge.h"
#include "platform/runtime/notification_center.h"
#include "platform/runtime/user_defaults.h"
#include "tests/support/test_env.h"

namespace {

class MsgCalculateTest : public ::testing::Test {
 protected:
  MsgCalculateTest() {
    rt::UserDefaults::resetForTesting(scratch.file(QStringLiteral("defaults.json")));
    observer = rt::NotificationCenter::defaultCenter().addObserver(
        {}, QStringLiteral("MsgCalculateDidUpdate"), nullptr, [this](const rt::Notification& note) {
          EXPECT_EQ(note.object, QVSessionBridge::applicationObject());
          countsSeen.push_back(MsgCalculate::messageCount());
        });
  }
  // The handler captures this fixture, so it must be gone before the members it writes to are
  // destroyed.
  ~MsgCalculateTest() override { rt::NotificationCenter::defaultCenter().removeObserver(observer); }

  // Writes the key directly, past the limits of updateMessageCount, so that a negative count can
  // be set up.
  static void store(qint64 count) {
    rt::UserDefaults::standard().setInteger(QStringLiteral("QV_MessageCount"), count);
  }

  testenv::ScratchDir scratch;
  rt::ObserverId observer = 0;
  std::vector<qint64> countsSeen;
};

TEST_F(MsgCalculateTest, TheCountNeverFallsBelowZeroAndEveryUpdatePosts) {
  struct Case {
    qint64 before;
    qint64 change;
    qint64 after;
  };
  // The sum is held between 0 and the largest qint64: 3 - 5 gives 0, -7 + 2 gives 0, and the
  // maximum plus 5 stays the maximum instead of overflowing.
  const Case cases[] = {
      {0, 0, 0},
      {0, 3, 3},
      {3, -5, 0},
      {4, 0, 4},
      {4, -4, 0},
      {12, -1, 11},
      {-7, 2, 0},  // a damaged store heals
      {std::numeric_limits<qint64>::max(), 5, std::numeric_limits<qint64>::max()},
      {1, std::numeric_limits<qint64>::min(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.change));
    store(c.before);
    countsSeen.clear();
    EXPECT_EQ(MsgCalculate::updateMessageCount(c.change), c.after);
    EXPECT_EQ(MsgCalculate::messageCount(), c.after);
    EXPECT_EQ(countsSeen, std::vector<qint64>{c.after}) << "one post, after the store";
  }
}

TEST_F(MsgCalculateTest, CleaningStoresZeroWithoutPosting) {
  EXPECT_EQ(MsgCalculate::messageCount(), 0) << "absent reads as 0";
  store(12);
  EXPECT_EQ(MsgCalculate::cleanMessageCount(), 0);
  EXPECT_EQ(MsgCalculate::messageCount(), 0);
  EXPECT_TRUE(countsSeen.empty());
}

TEST_F(MsgCalculateTest, TheCountSurvivesARestart) {
  MsgCalculate::updateMessageCount(7);
  ASSERT_TRUE(rt::UserDefaults::standard().synchronize());
  // Opening the defaults again on the same file plays the restart, so the count has to come from
  // what synchronize() wrote.
  rt::UserDefaults::resetForTesting(scratch.file(QStringLiteral("defaults.json")));
  EXPECT_EQ(MsgCalculate::messageCount(), 7);
}

}  // namespace
