/*
 * Works out each folder at the time of the call: a test override comes first, then an environment
 * variable, then a default. The writable subfolders all build on dataRoot(), so a new root applies
 * to them from the next call. The overrides share one mutex, while the resources search runs once
 * and keeps its result.
 */
#include "platform/runtime/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace rt::paths {
namespace {

struct Overrides {
  QMutex mutex;
  QString dataRoot;
  QString bundle;
};

Overrides& overrides() {
  static Overrides instance;
  return instance;
}

// mkpath also makes missing parents and accepts a folder that exists, so repeated calls do no
// harm.
QString created(const QString& path) {
  QDir().mkpath(path);
  return path;
}

QString underRoot(const QString& relative) {
  return created(QDir(dataRoot()).filePath(relative));
}

QString programFolder() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  // applicationDirPath() needs the application object; before that exists, the link to the running
  // program is resolved instead. Dropping the last part turns "/opt/q/bin/app" into "/opt/q/bin".
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

QString findResources() {
  QDir dir(programFolder());
  // Climbs one folder at a time: from /a/b/bin it tries /a/b/bin/resources, then /a/b/resources,
  // and so on up to the root. If none exists, the path next to the program is returned all the
  // same.
  for (;;) {
    if (QFileInfo(dir.filePath(QStringLiteral("resources"))).isDir())
      return QDir::cleanPath(dir.filePath(QStringLiteral("resources")));
    if (!dir.cdUp()) break;
  }
  return QDir(programFolder()).filePath(QStringLiteral("resources"));
}

// The folder the environment variable names, else the platform's location, else a folder
// under the home folder.
QString fromEnvironmentOr(const char* variable, QStandardPaths::StandardLocation location,
                          const QString& underHome) {
  const QString fromEnvironment = qEnvironmentVariable(variable);
  // A variable set to an empty text counts as unset.
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  const QString standard = QStandardPaths::writableLocation(location);
  return standard.isEmpty() ? QDir::home().filePath(underHome) : standard;
}

}  // namespace

QString dataRoot() {
  {
    QMutexLocker lock(&overrides().mutex);
    // created() takes no lock, so calling it here with the mutex held cannot deadlock.
    if (!overrides().dataRoot.isEmpty()) return created(overrides().dataRoot);
  }
  return created(fromEnvironmentOr("QV_DATA_DIR", QStandardPaths::AppDataLocation,
                                   QStringLiteral(".local/share/quotes")));
}

QString documents() {
  return underRoot(QStringLiteral("Documents"));
}
QString appData() {
  return underRoot(QStringLiteral("Library/Application Support"));
}
QString caches() {
  return underRoot(QStringLiteral("Library/Caches"));
}
QString preferences() {
  return underRoot(QStringLiteral("Library/PreferencePanes"));
}
QString temp() {
  return underRoot(QStringLiteral("tmp"));
}

QString pictures() {
  return created(fromEnvironmentOr("QV_PICTURES_DIR", QStandardPaths::PicturesLocation,
                                   QStringLiteral("Pictures")));
}

QString photoAlbum() {
  QString name = QCoreApplication::applicationName();
  // Without a name the album would be the pictures folder itself.
  if (name.isEmpty()) name = QStringLiteral("quotes");
  return created(QDir(pictures()).filePath(name));
}

QString bundle() {
  {
    QMutexLocker lock(&overrides().mutex);
    if (!overrides().bundle.isEmpty()) return overrides().bundle;
  }
  const QString fromEnvironment = qEnvironmentVariable("QV_RESOURCES_DIR");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  // Reached only without override or variable; both are checked on every call, so they still win
  // after the search result is stored.
  static const QString found = findResources();
  return found;
}

void setDataRootForTesting(const QString& root) {
  QMutexLocker lock(&overrides().mutex);
  // An empty text switches the override off, since dataRoot() ignores an empty one.
  overrides().dataRoot = root;
}

void setBundleForTesting(const QString& folder) {
  QMutexLocker lock(&overrides().mutex);
  overrides().bundle = folder;
}

}  // namespace rt::paths
