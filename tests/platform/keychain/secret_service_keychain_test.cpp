/*
 * Runs the keychain against a real Secret Service on the session bus, both through the shared
 * Keychain and through backends used directly. Items are written, read back, replaced and erased,
 * also across two connections and two app names. One test stops the keyring process to see calls
 * time out, and the last searches the captured log for a stored secret. Order matters: the first
 * test needs the shared keychain untouched, because later ones install their own backend in it,
 * which stays in place when they end.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <chrono>

#include "platform/runtime/keychain.h"
#include "platform/runtime/log.h"

namespace {

using rt::Keychain;

// Each run tags its items with its own name, so runs never see each other's items.
QString testApp(const QString& suffix = {}) {
  // The process id separates runs, and the suffix separates tests or simulated apps within one
  // run.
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

  // Covers non-ASCII letters, quotes, spaces and a length above 300 characters in one value.
  const QString unusual =
      QString::fromUtf8("密码 with spaces, \"quotes\" and ümlauts") + QString(300, QChar(u'x'));
  EXPECT_TRUE(keychain.setPassword("QV_Password", unusual));
  EXPECT_EQ(keychain.password("QV_Password"), unusual);
  // An empty password is a stored value and reads back as one; nullopt, used below, deletes the
  // item instead.
  EXPECT_TRUE(keychain.setPassword("QV_Password", QString("")));
  EXPECT_EQ(keychain.password("QV_Password"), QString(""));

  EXPECT_TRUE(keychain.setPassword("QV_Token_Key", std::nullopt));
  EXPECT_FALSE(keychain.password("QV_Token_Key").has_value());
  EXPECT_TRUE(keychain.remove("QV_Password"));
  // The item is already gone, so a second removal reports false.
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
  // The item was erased over the other connection, so the writer must ask the service again to see
  // that.
  EXPECT_FALSE(writer->read("SG_Mwdyq_Najxmam").has_value());
}

// Stops the keyring daemon of this private bus (a frozen keyring) until the scope ends.
class FrozenKeyring {
 public:
  FrozenKeyring()
      : pid_(QDBusConnection::sessionBus().interface()->servicePid("org.freedesktop.secrets")) {
    // SIGSTOP leaves the process alive and owning its bus name, so calls to it wait instead of
    // failing at once. The check matters because a failed lookup gives 0, and kill with pid 0
    // would signal the test's own process group.
    if (pid_ > 0) ::kill(pid_t(pid_), SIGSTOP);
  }
  ~FrozenKeyring() {
    // Resuming in the destructor also covers a failed ASSERT, which returns from the test early; a
    // keyring left stopped would hang the tests that follow.
    if (pid_ > 0) ::kill(pid_t(pid_), SIGCONT);
  }
  bool isFrozen() const { return pid_ > 0; }

 private:
  uint pid_;
};

TEST(SecretServiceKeychainTest, AKeyringThatDoesNotAnswerIsAbsentForThatCall) {
  using namespace std::chrono_literals;
  auto backend = rt::makeSecretServiceKeychainBackend(testApp("-frozen"), 300ms);
  ASSERT_TRUE(backend);
  // Stored before the freeze, so the empty read below comes from the timeout and not from a
  // missing item.
  ASSERT_TRUE(backend->write("QV_Token_Key", "stored-before"));
  {
    FrozenKeyring frozen;
    ASSERT_TRUE(frozen.isFrozen());
    rt::LogCapture log;
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(backend->read("QV_Token_Key").has_value());
    EXPECT_FALSE(backend->write("QV_Token_Key", "stored-while-frozen"));
    EXPECT_FALSE(backend->erase("QV_Token_Key"));
    EXPECT_FALSE(rt::makeSecretServiceKeychainBackend(testApp("-new"), 300ms))
        << "a keyring that does not answer is not chosen";
    // A bound, not a measurement: each call gives up after 0.3 s, where the bus would wait 25 s.
    EXPECT_LT(elapsed.elapsed(), 10000);
    // One line for each of the four calls above: read, write, erase and the attempt to make a new
    // backend. Together they wait about 1.2 s, well under the 10 s bound.
    EXPECT_EQ(log.lines().filter("did not answer within 0.3 s").size(), 4)
        << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.contains("\"QV_Token_Key\" is treated as absent"));
  }
  // Calls already sent may still take effect once the keyring runs again; new ones are answered.
  EXPECT_TRUE(backend->write("QV_Token_Key", "stored-after"));
  // The value differs from both earlier ones, so a match shows that this last write is the one
  // read.
  EXPECT_EQ(backend->read("QV_Token_Key"), QString("stored-after"));
  EXPECT_TRUE(backend->erase("QV_Token_Key"));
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
