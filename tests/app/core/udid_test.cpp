/*
 * Tests a device identifier that is created on first use, stored in the keychain under "UUID" and
 * read back from then on, plus one analytics call. The keychain backend is shared, so the fixture
 * installs a memory one around each test, and one test swaps in a backend that refuses writes to
 * see how failures surface. Captured log text shows that the success line belongs to a real add
 * and that the identifier itself stays out of the log.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/SvUDIDTools.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/log.h"
#include "platform/services/analytics.h"

namespace {

// A keychain whose reads work but whose writes fail, as a locked store does.
class ReadOnlyKeychain : public rt::KeychainBackend {
 public:
  explicit ReadOnlyKeychain(std::map<QString, QString> items) : items_(std::move(items)) {}
  std::optional<QString> read(const QString& key) override {
    auto it = items_.find(key);
    return it == items_.end() ? std::nullopt : std::optional<QString>(it->second);
  }
  bool write(const QString&, const QString&) override { return false; }
  bool erase(const QString&) override { return false; }
  bool persists() const override { return true; }

 private:
  std::map<QString, QString> items_;
};

class DeviceIdentifierTest : public ::testing::Test {
 protected:
  // Installed before and after each test, so neither stored identifiers nor a ReadOnlyKeychain
  // reach the next one.
  void SetUp() override { rt::Keychain::useMemoryBackendForTesting(); }
  void TearDown() override { rt::Keychain::useMemoryBackendForTesting(); }
};

TEST_F(DeviceIdentifierTest, IdentifierIsStableUntilRemoved) {
  rt::LogCapture log;
  const QString first = SvUDIDTools::CustomUDID();
  // 36 characters is the length of a UUID written with hyphens and without braces.
  EXPECT_EQ(first.size(), 36);
  EXPECT_EQ(SvUDIDTools::CustomUDID(), first);
  EXPECT_EQ(rt::Keychain::shared().password(QStringLiteral("UUID")), first);
  EXPECT_TRUE(log.contains(QStringLiteral("Add KeyChain Item Success!!!")));
  EXPECT_FALSE(log.contains(first)) << "the identifier is never logged";

  EXPECT_TRUE(SvUDIDTools::removeUDIDFromKeyChain());
  EXPECT_FALSE(SvUDIDTools::getUDIDFromKeyChain());
  EXPECT_FALSE(SvUDIDTools::removeUDIDFromKeyChain()) << "nothing left to remove";
  EXPECT_NE(SvUDIDTools::CustomUDID(), first);
}

TEST_F(DeviceIdentifierTest, StoringReplacesAndUpdatingNeedsAStoredIdentifier) {
  EXPECT_FALSE(SvUDIDTools::updateUDIDInKeyChain(QStringLiteral("A")));
  // The refused update must not have stored "A" on the way.
  EXPECT_FALSE(SvUDIDTools::getUDIDFromKeyChain());

  EXPECT_TRUE(SvUDIDTools::settUDIDToKeyChain(QStringLiteral("A")));
  // The capture starts after "A" was stored, so the add line of that first store is not in it.
  rt::LogCapture log;
  EXPECT_TRUE(SvUDIDTools::settUDIDToKeyChain(QStringLiteral("B")));
  EXPECT_FALSE(log.contains(QStringLiteral("Add KeyChain Item"))) << "an update is not an add";
  EXPECT_EQ(SvUDIDTools::getUDIDFromKeyChain(), QStringLiteral("B"));
  EXPECT_TRUE(SvUDIDTools::updateUDIDInKeyChain(QStringLiteral("C")));
  EXPECT_EQ(SvUDIDTools::CustomUDID(), QStringLiteral("C"));
}

TEST_F(DeviceIdentifierTest, KeychainFailuresAreReportedNotHidden) {
  // "UUID" already has a value, so storing has to replace it, and the refused write must come back
  // as false. Reading still works, which is why CustomUDID keeps returning "OLD".
  rt::Keychain::useBackendForTesting(std::make_unique<ReadOnlyKeychain>(
      std::map<QString, QString>{{QStringLiteral("UUID"), QStringLiteral("OLD")}}));
  EXPECT_FALSE(SvUDIDTools::updateUDIDInKeyChain(QStringLiteral("NEW")));
  EXPECT_FALSE(SvUDIDTools::settUDIDToKeyChain(QStringLiteral("NEW")))
      << "a failed update is not a successful store";
  EXPECT_EQ(SvUDIDTools::CustomUDID(), QStringLiteral("OLD"));
  EXPECT_FALSE(SvUDIDTools::removeUDIDFromKeyChain());

  // Now there is nothing to read: each CustomUDID call creates an identifier, fails to store it
  // and returns it anyway, so two calls differ.
  rt::Keychain::useBackendForTesting(
      std::make_unique<ReadOnlyKeychain>(std::map<QString, QString>{}));
  rt::LogCapture log;
  const QString first = SvUDIDTools::CustomUDID();
  EXPECT_EQ(first.size(), 36) << "a fresh identifier even when it cannot be stored";
  EXPECT_NE(SvUDIDTools::CustomUDID(), first);
  EXPECT_FALSE(log.contains(QStringLiteral("Add KeyChain Item Success!!!")));
}

TEST(GoogleAnalyticsManagerTest, ScreenNameBecomesOneScreenView) {
  // Recorded views are shared, so they are cleared for the list to hold this call's entry alone.
  svc::Analytics::shared().clearRecordedScreenViews();
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("身份认证界面"));
  EXPECT_EQ(svc::Analytics::shared().recordedScreenViews(),
            QStringList{QStringLiteral("身份认证界面")});
}

}  // namespace
