/*
 * Checks where the folders of rt::paths lie. The data folders hang under a root taken from
 * QV_DATA_DIR, or from setDataRootForTesting when that is set. The resources folder is found from
 * the program's place unless QV_RESOURCES_DIR names another.
 */
#include "platform/runtime/paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "tests/platform/runtime/scoped_env.h"
#include "tests/support/test_env.h"

namespace {

TEST(PathsTest, FoldersLiveUnderTheDataRootAndAreCreatedOnDemand) {
  testenv::ScratchDir root;
  ScopedEnv dataDir("QV_DATA_DIR", root.path().toUtf8());
  const struct {
    QString (*folder)();
    const char* relative;
  } cases[] = {
      {rt::paths::documents, "Documents"},
      {rt::paths::appData, "Library/Application Support"},
      {rt::paths::caches, "Library/Caches"},
      {rt::paths::preferences, "Library/PreferencePanes"},
      {rt::paths::temp, "tmp"},
  };
  for (const auto& c : cases) {
    // The call itself creates the folder: the scratch root starts without it, yet the folder
    // exists below.
    const QString folder = c.folder();
    // Both sides are cleaned so that a trailing or doubled slash makes no difference.
    EXPECT_EQ(QDir::cleanPath(folder), QDir::cleanPath(QDir(root.path()).filePath(c.relative)));
    EXPECT_TRUE(QFileInfo(folder).isDir()) << c.relative;
  }

  testenv::ScratchDir other;
  rt::paths::setDataRootForTesting(other.path());
  EXPECT_TRUE(rt::paths::documents().startsWith(other.path())) << "the testing root wins";
  // An empty root ends the override, and the variable, still set, counts again.
  rt::paths::setDataRootForTesting({});
  EXPECT_TRUE(rt::paths::documents().startsWith(root.path()));
}

TEST(PathsTest, BundleIsTheResourcesFolder) {
  EXPECT_EQ(QFileInfo(rt::paths::bundle()).fileName(), "resources");
  EXPECT_TRUE(QFileInfo(rt::paths::bundle()).isDir()) << "found by walking up from the program";

  testenv::ScratchDir elsewhere;
  ScopedEnv resources("QV_RESOURCES_DIR", elsewhere.path().toUtf8());
  EXPECT_EQ(rt::paths::bundle(), elsewhere.path());
}

}  // namespace
