/*
 * Exercises rt::Keychain on its memory backend: storing, replacing and deleting by key, and
 * keeping secrets out of the log and the data folder. The keychain is one shared object, so each
 * test that stores something first calls useMemoryBackendForTesting, which also empties it. The
 * last test asks the secret service factory for a backend directly.
 */
#include "platform/runtime/keychain.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "tests/platform/runtime/scoped_env.h"
#include "tests/support/test_env.h"

namespace {

using rt::Keychain;

TEST(KeychainTest, MemoryBackendStoresReplacesAndDeletesByKey) {
  Keychain::useMemoryBackendForTesting();
  Keychain& keychain = Keychain::shared();
  EXPECT_FALSE(keychain.persists());
  EXPECT_FALSE(keychain.password("QV_Token_Key").has_value());

  EXPECT_TRUE(keychain.setPassword("QV_Token_Key", QString("token-1")));
  EXPECT_TRUE(keychain.setPassword("QV_Password", QString("")));
  EXPECT_EQ(keychain.password("QV_Token_Key"), QString("token-1"));
  EXPECT_EQ(keychain.password("QV_Password"), QString("")) << "an empty secret is still stored";

  EXPECT_TRUE(keychain.setPassword("QV_Token_Key", QString("token-2")));
  EXPECT_EQ(keychain.password("QV_Token_Key"), QString("token-2"));

  // nullopt deletes, while the empty string above is stored as a value. password() keeps the two
  // apart by answering nullopt only when there is no item.
  EXPECT_TRUE(keychain.setPassword("QV_Token_Key", std::nullopt));
  EXPECT_FALSE(keychain.password("QV_Token_Key").has_value());
  EXPECT_TRUE(keychain.setPassword("QV_Token_Key", std::nullopt)) << "deleting nothing is fine";

  // remove() reports whether there was an item, unlike setPassword with nullopt, which succeeds
  // either way.
  EXPECT_TRUE(keychain.remove("QV_Password"));
  EXPECT_FALSE(keychain.remove("QV_Password")) << "nothing left to remove";
  EXPECT_FALSE(keychain.setPassword("", QString("x"))) << "items need a key";

  // `keychain` is used again after each swap, so changing the backend must leave the Keychain
  // object itself in place.
  Keychain::useMemoryBackendForTesting();
  keychain.setPassword("SG_Mwdyq_Najxmam", QString("a"));
  Keychain::useMemoryBackendForTesting();
  EXPECT_FALSE(keychain.password("SG_Mwdyq_Najxmam").has_value()) << "each test starts empty";
}

TEST(KeychainTest, SecretsNeverReachTheLogOrTheDataFolder) {
  testenv::ScratchDir root;
  rt::paths::setDataRootForTesting(root.path());
  Keychain::useMemoryBackendForTesting();
  // Capturing starts before the secret is first used, so storing, reading and removing it are all
  // covered.
  rt::LogCapture log;
  // The last character takes two bytes in UTF-8, which is why the files are searched for the
  // encoded form and the log lines for the text.
  const QString secret = "s3cr3t-value-\u00e9";
  Keychain::shared().setPassword("QV_Token_Key", secret);
  Keychain::shared().password("QV_Token_Key");
  Keychain::shared().remove("QV_Token_Key");
  for (const QString& line : log.lines())
    EXPECT_FALSE(line.contains(secret)) << line.toStdString();
  QDirIterator files(root.path(), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(secret.toUtf8())) << file.fileName().toStdString();
  }
  rt::paths::setDataRootForTesting({});
}

TEST(KeychainTest, WithoutASessionBusThereIsNoSecretService) {
  // The null value unsets the variable, and the factory then answers null instead of a backend.
  ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", QByteArray());
  EXPECT_EQ(rt::makeSecretServiceKeychainBackend("quotes-test"), nullptr);
}

}  // namespace
