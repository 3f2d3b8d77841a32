#pragma once

#include <QString>
#include <memory>

struct sqlite3;

// The app's local object store: one SQLite file in the documents folder, opened by a
// coordinator, with one context on the main thread. The app keeps no objects in it, so the
// context never has changes; the store exists because it is set up, and it is first set up
// when the app saves at its end.

// Why the store could not be set up or saved.
struct QVObjectStoreError {
  QString domain;
  int code = 0;
  QString description;
  QString failureReason;
  QString underlying;

  // "Error Domain=<domain> Code=<code> \"<description>\"".
  QString text() const;
  // The user info as the log shows it: the description, the failure reason, the underlying
  // error.
  QString userInfoText() const;
};

// The compiled model the store follows; it names no entities.
struct QVManagedObjectModel {
  QString name;
};

// Holds the store file open.
class QVPersistentStoreCoordinator {
 public:
  // Opens (and creates) the SQLite store at `path`. On failure answers null and fills `error`
  // with the underlying error.
  static std::shared_ptr<QVPersistentStoreCoordinator> addSQLiteStore(const QString& path,
                                                                      QString* error);
  ~QVPersistentStoreCoordinator();
  QVPersistentStoreCoordinator(const QVPersistentStoreCoordinator&) = delete;
  QVPersistentStoreCoordinator& operator=(const QVPersistentStoreCoordinator&) = delete;

  const QString& path() const { return path_; }

 private:
  QVPersistentStoreCoordinator(QString path, sqlite3* database);
  QString path_;
  sqlite3* database_;
};

// The main-thread context of the store.
class QVManagedObjectContext {
 public:
  explicit QVManagedObjectContext(std::shared_ptr<QVPersistentStoreCoordinator> coordinator)
      : coordinator_(std::move(coordinator)) {}

  const std::shared_ptr<QVPersistentStoreCoordinator>& persistentStoreCoordinator() const {
    return coordinator_;
  }
  // Nothing is ever inserted, changed or deleted.
  bool hasChanges() const { return false; }
  // Writes the changes; with none there is nothing to write.
  bool save(QVObjectStoreError* error);

 private:
  std::shared_ptr<QVPersistentStoreCoordinator> coordinator_;
};
