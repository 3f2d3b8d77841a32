#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/runtime/keychain.h"
#include "platform/runtime/log.h"

namespace {

using rt::Keychain;

// Each run tags its items with its own name, so runs never see each other's items.
QString testApp(const QString& suffix = {}) {
  return QStringLiteral("quotes-test-%1%2").arg(QCoreApplication::applicationPid()).arg(suffix);
}

// Runs first: the shared keychain picks its backend once, at first use.
TEST(SecretServiceKeychainTest, TheSharedKeychainChoosesTheSecretService) {
  rt::LogCapture log;
  EXPECT_TRUE(Keychain::shared().persists());
  EXPECT_FALSE(log.contains("in memory")) << log.lines().join('\n').toStdString();
}

TEST(SecretServiceKeychainTest, StoresReplacesAndDeletesItems) {
  auto backend = rt::makeSecretServiceKeychainBackend(testApp());
  ASSERT_TRUE(backend) << "run under with_keyring.sh";
  Keychain::useBackendForTesting(std::move(backend));
  Keychain& keychain = Keychain::shared();

  EXPECT_FALSE(keychain.password("QV_Token_Key").has_value());
  EXPECT_TRUE(keychain.setPassword("QV_Token_Key", QString("token-1")));
  EXPECT_EQ(keychain.password("QV_Token_Key"), QString("token-1"));
  EXPECT_TRUE(keychain.setPassword("QV_Token_Key", QString("token-2")));
  EXPECT_EQ(keychain.password("QV_Token_Key"), QString("token-2")) << "replaced, not added";

  const QString unusual =
      QString::fromUtf8("密码 with spaces, \"quotes\" and ümlauts") + QString(300, QChar(u'x'));
  EXPECT_TRUE(keychain.setPassword("QV_Password", unusual));
  EXPECT_EQ(keychain.password("QV_Password"), unusual);
  EXPECT_TRUE(keychain.setPassword("QV_Password", QString("")));
  EXPECT_EQ(keychain.password("QV_Password"), QString(""));

  EXPECT_TRUE(keychain.setPassword("QV_Token_Key", std::nullopt));
  EXPECT_FALSE(keychain.password("QV_Token_Key").has_value());
  EXPECT_TRUE(keychain.remove("QV_Password"));
  EXPECT_FALSE(keychain.remove("QV_Password"));
  EXPECT_FALSE(keychain.password("QV_Password").has_value());
}

TEST(SecretServiceKeychainTest, ItemsLiveInTheServiceAndBelongToTheirApp) {
  auto writer = rt::makeSecretServiceKeychainBackend(testApp("-a"));
  ASSERT_TRUE(writer);
  ASSERT_TRUE(writer->write("SG_Mwdyq_Najxmam", "realtime-token"));

  auto sameApp = rt::makeSecretServiceKeychainBackend(testApp("-a"));
  auto otherApp = rt::makeSecretServiceKeychainBackend(testApp("-b"));
  EXPECT_EQ(sameApp->read("SG_Mwdyq_Najxmam"), QString("realtime-token"))
      << "a new connection finds the item: it is stored in the service";
  EXPECT_FALSE(otherApp->read("SG_Mwdyq_Najxmam").has_value());
  EXPECT_FALSE(otherApp->erase("SG_Mwdyq_Najxmam")) << "another app's item is not touched";
  EXPECT_TRUE(sameApp->erase("SG_Mwdyq_Najxmam"));
  EXPECT_FALSE(writer->read("SG_Mwdyq_Najxmam").has_value());
}

TEST(SecretServiceKeychainTest, SecretsNeverReachTheLog) {
  Keychain::useBackendForTesting(rt::makeSecretServiceKeychainBackend(testApp("-log")));
  rt::LogCapture log;
  Keychain::shared().setPassword("QV_Token_Key", QString("never-logged-secret"));
  Keychain::shared().password("QV_Token_Key");
  Keychain::shared().remove("QV_Token_Key");
  for (const QString& line : log.lines())
    EXPECT_FALSE(line.contains("never-logged-secret")) << line.toStdString();
}

}  // namespace
