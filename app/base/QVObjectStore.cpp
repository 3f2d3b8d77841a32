#include "app/base/QVObjectStore.h"

#include <sqlite3.h>

QString QVObjectStoreError::text() const {
  return QStringLiteral("Error Domain=%1 Code=%2 \"%3\"").arg(domain).arg(code).arg(description);
}

QString QVObjectStoreError::userInfoText() const {
  return QStringLiteral(
             "{NSLocalizedDescription=%1; NSLocalizedFailureReason=%2; "
             "NSUnderlyingError=%3}")
      .arg(description, failureReason, underlying);
}

std::shared_ptr<QVPersistentStoreCoordinator> QVPersistentStoreCoordinator::addSQLiteStore(
    const QString& path, QString* error) {
  sqlite3* database = nullptr;
  int status = sqlite3_open_v2(path.toUtf8().constData(), &database,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The file is only touched when it is first read: read the schema so that a file that is not
  // a database (or a folder in its place) fails here.
  if (status == SQLITE_OK)
    status = sqlite3_exec(database, "PRAGMA schema_version;", nullptr, nullptr, nullptr);
  if (status != SQLITE_OK) {
    if (error) {
      *error = QStringLiteral("%1 (%2)").arg(
          QString::fromUtf8(database ? sqlite3_errmsg(database) : sqlite3_errstr(status)), path);
    }
    sqlite3_close(database);
    return nullptr;
  }
  return std::shared_ptr<QVPersistentStoreCoordinator>(
      new QVPersistentStoreCoordinator(path, database));
}

QVPersistentStoreCoordinator::QVPersistentStoreCoordinator(QString path, sqlite3* database)
    : path_(std::move(path)), database_(database) {}

QVPersistentStoreCoordinator::~QVPersistentStoreCoordinator() {
  sqlite3_close(database_);
}

bool QVManagedObjectContext::save(QVObjectStoreError* /*error*/) {
  return true;
}
