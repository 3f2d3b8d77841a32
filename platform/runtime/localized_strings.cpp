/*
 * Looks up texts in a JSON table that is loaded on first use and cached under its full path. The
 * path is worked out anew for each lookup, so a changed resources folder gets its own table while
 * earlier ones stay cached.
 */
#include "platform/runtime/localized_strings.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <mutex>

#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace rt {

namespace {

const QString kTableName = QStringLiteral("Localizable.json");

QHash<QString, QString> readTable(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    logWarning(QStringLiteral("No strings table at %1; texts show their keys").arg(path));
    return {};
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    logWarning(QStringLiteral("The strings table %1 is not a JSON object; texts show their keys")
                   .arg(path));
    return {};
  }
  QHash<QString, QString> table;
  const QJsonObject object = document.object();
  for (auto entry = object.begin(); entry != object.end(); ++entry) {
    // Entries that are not strings are left out, so their keys show as themselves.
    if (entry.value().isString()) table.insert(entry.key(), entry.value().toString());
  }
  return table;
}

}  // namespace

QString localizedString(const QString& key) {
  static std::mutex mutex;
  static std::map<QString, QHash<QString, QString>> tables;
  const QString path = QDir(paths::bundle()).filePath(kTableName);
  // Held during the file read too, so threads that ask first at the same time load the table once.
  std::lock_guard lock(mutex);
  auto table = tables.find(path);
  // A failed read is cached as an empty table, which is why its warning is not repeated.
  if (table == tables.end()) table = tables.emplace(path, readTable(path)).first;
  return table->second.value(key, key);
}

}  // namespace rt
