/*
 * Checks that rt::localizedString looks keys up in the Localizable.json of the resources folder
 * and answers the key itself when it finds no usable text. The first test reads the project's own
 * table; the others write one to a scratch folder and point the bundle there through BundleScope.
 */
#include "platform/runtime/localized_strings.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "tests/support/test_env.h"

namespace {

// Points the resources folder at a scratch folder for the length of a test.
class BundleScope {
 public:
  explicit BundleScope(const QString& folder) { rt::paths::setBundleForTesting(folder); }
  ~BundleScope() { rt::paths::setBundleForTesting(QString()); }
};

void write(const QString& path, const QByteArray& content) {
  QFile file(path);
  // A failed ASSERT returns from this helper only, not from the test that called it.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

TEST(LocalizedStringsTest, TheProjectsTableNamesThePickerChoices) {
  EXPECT_EQ(rt::localizedString(QStringLiteral("Cancel")), "取消");
  EXPECT_EQ(rt::localizedString(QStringLiteral("Camera")), "拍照");
  EXPECT_EQ(rt::localizedString(QStringLiteral("PhotosAlbum")), "从相册选择");
  EXPECT_EQ(rt::localizedString(QStringLiteral("NoSuchKey")), "NoSuchKey");
}

TEST(LocalizedStringsTest, KeysAnswerThemselvesWithoutAUsableTable) {
  testenv::ScratchDir missing;
  testenv::ScratchDir damaged;
  write(damaged.file(QStringLiteral("Localizable.json")), "[\"not an object\"");
  // One folder has no table and the other has an array that is never closed; both must behave
  // alike.
  for (const testenv::ScratchDir* folder : {&missing, &damaged}) {
    BundleScope bundle(folder->path());
    rt::LogCapture log;
    EXPECT_EQ(rt::localizedString(QStringLiteral("Cancel")), "Cancel");
    EXPECT_EQ(rt::localizedString(QStringLiteral("Camera")), "Camera");
    // Two lookups give one line: the unusable table is reported once, not for each key.
    EXPECT_EQ(log.lines().size(), 1);
  }
}

TEST(LocalizedStringsTest, OnlyTextValuesCount) {
  testenv::ScratchDir folder;
  // The number 3 is not turned into text, so Camera answers its own name while Cancel in the same
  // table still works.
  write(folder.file(QStringLiteral("Localizable.json")), R"({"Cancel": "关闭", "Camera": 3})");
  BundleScope bundle(folder.path());
  EXPECT_EQ(rt::localizedString(QStringLiteral("Cancel")), "关闭");
  EXPECT_EQ(rt::localizedString(QStringLiteral("Camera")), "Camera");
}

}  // namespace
