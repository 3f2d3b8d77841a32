#pragma once

#include <QString>
#include <QVariant>
#include <map>
#include <mutex>
#include <optional>

namespace rt {

// The user-defaults store: typed values under text keys, kept in memory and written as JSON to
// defaults.json in the app-data folder, readable by the user only. Every change is written out
// soon after (on the main queue) and by synchronize(), which the app also calls when it ends.
// At the first use, temporary files of an interrupted write are removed; an entry that cannot
// be read is skipped (logged, the file copied aside) and the others are kept; a file that is
// not a store at all is moved aside and the store starts empty. Storing nothing under a key
// deletes it. Safe from any thread.
//
// setObject() takes texts, booleans, integers, doubles and lists and maps (QVariantList,
// QStringList, QVariantMap) of these, nested to any depth; anything else is refused.
class UserDefaults {
 public:
  static UserDefaults& standard();

  void setString(const QString& key, std::optional<QString> value);
  // A text, or a number as decimal text.
  std::optional<QString> string(const QString& key) const;

  void setBool(const QString& key, bool value);
  // False when absent; numbers are true when not 0, texts when "true", "YES" or a non-zero
  // number.
  bool boolForKey(const QString& key) const;

  void setInteger(const QString& key, qint64 value);
  // 0 when absent or not convertible; doubles are truncated.
  qint64 integerForKey(const QString& key) const;

  void setDouble(const QString& key, double value);
  // 0 when absent or not convertible.
  double doubleForKey(const QString& key) const;

  // Answers whether the value was stored (false for a type the store cannot keep).
  bool setObject(const QString& key, std::optional<QVariant> value);
  std::optional<QVariant> object(const QString& key) const;

  void removeObject(const QString& key);
  bool contains(const QString& key) const;

  // Writes the store to its file now (atomically); answers whether the file holds it.
  bool synchronize();

  // Starts over from `filePath` (read when it exists); with an empty path, from the standard
  // file of the app-data folder.
  static void resetForTesting(const QString& filePath);
  QString filePath() const;

 private:
  UserDefaults();
  void loadLocked() const;
  void store(const QString& key, std::optional<QVariant> value);
  void scheduleWriteLocked();
  bool writeLocked();
  std::optional<QVariant> valueLocked(const QString& key) const;

  mutable std::mutex mutex_;
  // Read from the file on first use, also by the getters.
  mutable QString filePath_;
  mutable bool loaded_ = false;
  mutable std::map<QString, QVariant> values_;
  bool dirty_ = false;
  bool writeScheduled_ = false;
  unsigned generation_ = 0;
};

}  // namespace rt
