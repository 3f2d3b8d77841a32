/*
 * Finds the folders tests write to and read from; without QV_TEST_OUTPUT, output goes under the
 * system's temporary folder.
 */
#include "tests/support/test_env.h"

#include <QDir>

namespace testenv {

QString outputDir(const QString& sub) {
  QString root = qEnvironmentVariable("QV_TEST_OUTPUT");
  if (root.isEmpty()) root = QDir::temp().filePath(QStringLiteral("qv-test-output"));
  const QString path = QDir(root).filePath(sub);
  QDir().mkpath(path);
  return path;
}

QString sourcePath(const QString& relative) {
  return QDir(QStringLiteral(QV_SOURCE_DIR)).filePath(relative);
}

// QTemporaryDir replaces the six X's with random characters, so test programs running side by side
// get separate folders.
ScratchDir::ScratchDir() : dir_(QDir::temp().filePath(QStringLiteral("qv-test-XXXXXX"))) {}

}  // namespace testenv
