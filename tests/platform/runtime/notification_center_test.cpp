/*
 * Drives rt::NotificationCenter through registration, posting and removal. Handlers append tags to
 * a list or raise a counter during post(), which runs them before it returns, so each test can
 * compare the result right after posting. An observer is filtered by name and sender, and ends
 * when it is removed or when the owner it was registered with is gone. Every test makes its own
 * center, so no observers carry over.
 */
#include "platform/runtime/notification_center.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

namespace {

using rt::Notification;
using rt::NotificationCenter;

// Has no content because only its lifetime and its address matter to the center.
struct Owner {};

TEST(NotificationCenterTest, DeliversByNameAndSenderWithUserInfo) {
  NotificationCenter center;
  int senderA = 0;
  int senderB = 0;
  QStringList calls;
  auto record = [&](const QString& tag) {
    return [&calls, tag](const Notification& n) { calls << tag + ":" + n.name; };
  };
  // An empty name and a null sender are wildcards, and an empty owner makes an observer that stays
  // until it is removed.
  center.addObserver({}, "Change", nullptr, record("anySender"));
  center.addObserver({}, "Change", &senderA, record("fromA"));
  center.addObserver({}, "", nullptr, record("everything"));
  center.addObserver({}, "Other", nullptr, record("other"));

  struct Case {
    QString name;
    const void* sender;
    QStringList expected;
  };
  // The expected tags stand in order of registration. A post without a sender reaches anySender
  // but not fromA, which asks for one particular sender.
  const std::vector<Case> cases{
      {"Change", &senderA, {"anySender:Change", "fromA:Change", "everything:Change"}},
      {"Change", &senderB, {"anySender:Change", "everything:Change"}},
      {"Change", nullptr, {"anySender:Change", "everything:Change"}},
      {"Unheard", &senderA, {"everything:Unheard"}},
  };
  for (const Case& c : cases) {
    calls.clear();
    center.post(c.name, c.sender);
    EXPECT_EQ(calls, c.expected) << c.name.toStdString();
  }

  std::optional<bool> isLogin;
  std::optional<QString> missing;
  // The value is stored as a bool, so asking for it as a QString gives nullopt, not a converted
  // text.
  center.addObserver({}, "QV_LoginStateChange", nullptr, [&](const Notification& n) {
    isLogin = rt::userInfoValue<bool>(n.userInfo, "QVIsLoginKey");
    missing = rt::userInfoValue<QString>(n.userInfo, "QVIsLoginKey");  // wrong type
  });
  center.post("QV_LoginStateChange", nullptr, {{"QVIsLoginKey", true}});
  EXPECT_EQ(isLogin, true);
  EXPECT_FALSE(missing.has_value());
}

TEST(NotificationCenterTest, AReleasedOwnerIsNeverCalledAndItsObserverIsDropped) {
  NotificationCenter center;
  auto owner = std::make_shared<Owner>();
  auto state = std::make_shared<int>(0);
  std::weak_ptr<int> weakState = state;
  int calls = 0;
  // The handler's copy of `state` is the only one left after the reset below, so weakState tells
  // whether the handler itself still exists.
  center.addObserver(owner, "Tick", nullptr, [&calls, state](const Notification&) { ++calls; });
  state.reset();
  center.post("Tick");
  EXPECT_EQ(calls, 1);

  owner.reset();
  center.post("Tick");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(center.observerCount(), 0);
  EXPECT_TRUE(weakState.expired()) << "what the block held is released with it";

  // Registering for an owner that is already gone keeps nothing.
  auto gone = std::make_shared<Owner>();
  // A weak pointer can be passed as the owner too, which is how one that has already expired gets
  // to addObserver.
  std::weak_ptr<Owner> weakGone = gone;
  gone.reset();
  center.addObserver(weakGone, "Tick", nullptr, [&](const Notification&) { ++calls; });
  center.post("Tick");
  EXPECT_EQ(calls, 1);
}

TEST(NotificationCenterTest, RemovesByIdAndByOwner) {
  NotificationCenter center;
  auto owner = std::make_shared<Owner>();
  QStringList calls;
  const rt::ObserverId free = center.addObserver({}, "N", nullptr, [&](auto&) { calls << "free"; });
  center.addObserver(owner, "N", nullptr, [&](auto&) { calls << "owned1"; });
  center.addObserver(owner, "M", nullptr, [&](auto&) { calls << "owned2"; });
  // Ids are never 0, which leaves 0 free to mean no observer.
  EXPECT_NE(free, 0u);

  // The owner's address is enough to drop both of its observers, though they listen to different
  // names.
  center.removeObserver(owner.get());
  center.post("N");
  center.post("M");
  EXPECT_EQ(calls, QStringList{"free"});

  center.removeObserver(free);
  center.removeObserver(free);  // twice is harmless
  center.post("N");
  EXPECT_EQ(calls, QStringList{"free"});
  EXPECT_EQ(center.observerCount(), 0);
}

TEST(NotificationCenterTest, RemovesTheUnownedObserversRegisteredSinceAMark) {
  NotificationCenter center;
  auto owner = std::make_shared<Owner>();
  QStringList calls;
  center.addObserver({}, "N", nullptr, [&](auto&) { calls << "before"; });
  // The mark is the id that the next registration will get; asking for it does not use it up.
  const rt::ObserverId mark = center.nextObserverId();
  const rt::ObserverId since =
      center.addObserver({}, "N", nullptr, [&](auto&) { calls << "since"; });
  center.addObserver(owner, "N", nullptr, [&](auto&) { calls << "owned"; });
  EXPECT_EQ(since, mark);

  // Two conditions must both hold: an id from the mark on, and no owner. "before" has an earlier
  // id and "owned" has an owner, so only "since" goes.
  center.removeUnownedObserversFrom(mark);
  center.post("N");
  EXPECT_EQ(calls, (QStringList{"before", "owned"}));
  EXPECT_EQ(center.observerCount(), 2);
}

TEST(NotificationCenterTest, HandlersMayPostAddAndRemoveDuringAPost) {
  NotificationCenter center;
  QStringList calls;
  // Declared ahead of the handler, which captures them by reference and reads the ids only when it
  // runs, after both have been assigned.
  rt::ObserverId second = 0;
  rt::ObserverId self = 0;
  auto laterOwner = std::make_shared<Owner>();

  self = center.addObserver({}, "First", nullptr, [&](const Notification&) {
    calls << "first";
    // The captures are still used after this call, so the running handler has to outlive its own
    // removal.
    center.removeObserver(self);    // itself, while running
    center.removeObserver(second);  // one that has not run yet in this post
    laterOwner.reset();             // the owner of another one that has not run yet
    center.post("Nested");          // re-entrant post
    center.addObserver({}, "First", nullptr, [&](auto&) { calls << "added"; });
  });
  second = center.addObserver({}, "First", nullptr, [&](auto&) { calls << "second"; });
  center.addObserver(laterOwner, "First", nullptr, [&](auto&) { calls << "released"; });
  center.addObserver({}, "Nested", nullptr, [&](auto&) { calls << "nested"; });
  center.addObserver({}, "First", nullptr, [&](auto&) { calls << "last"; });

  // "first" drops itself and "second" and releases the owner of "released". Its nested post runs
  // at once, so "nested" comes before "last".
  center.post("First");
  EXPECT_EQ(calls, (QStringList{"first", "nested", "last"}))
      << "removed observers are skipped; one added during the post waits for the next";

  calls.clear();
  // "added" was registered during the first post, after "last", and so runs behind it now.
  center.post("First");
  EXPECT_EQ(calls, (QStringList{"last", "added"}));
}

}  // namespace
