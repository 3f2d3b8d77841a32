#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  // Tests never touch the real data folder, pictures or keyring: a throw-away data root and the
  // in-memory keychain, unless a test program's runner chose otherwise.
  QTemporaryDir dataRoot;
  if (qEnvironmentVariableIsEmpty("QV_DATA_DIR")) qputenv("QV_DATA_DIR", dataRoot.path().toUtf8());
  if (qEnvironmentVariableIsEmpty("QV_PICTURES_DIR"))
    qputenv("QV_PICTURES_DIR", (dataRoot.path() + "/Pictures").toUtf8());
  if (qEnvironmentVariableIsEmpty("QV_KEYCHAIN")) qputenv("QV_KEYCHAIN", "memory");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  ::testing::InitGoogleTest(&argc, argv);
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
