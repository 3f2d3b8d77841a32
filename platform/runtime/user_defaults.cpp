/*
 * Keeps key-value preferences in memory and mirrors them to one JSON file. The first access loads
 * the file; setters go through store(), which marks the map dirty and queues one write on the main
 * queue, while synchronize() writes at once. Getters convert between the stored types and fall
 * back to a neutral result when they cannot. One mutex guards the state, and methods ending in
 * "Locked" expect the caller to hold it.
 */
#include "platform/runtime/user_defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "platform/runtime/clock.h"
#include "platform/runtime/defaults_file.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace rt {
namespace {

QString defaultFilePath() {
  return QDir(paths::appData()).filePath(QStringLiteral("defaults.json"));
}

// Where a damaged file is kept for a person to look at.
QString damagedCopyPath(const QString& path) {
  const QString stamp = clock().wallTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = QStringLiteral("%1.damaged-%2").arg(path, stamp);
  // A name already taken gets "-2", then "-3" and so on, so two copies made within the same second
  // do not collide.
  for (int n = 2; QFileInfo::exists(target); ++n)
    target = QStringLiteral("%1.damaged-%2-%3").arg(path, stamp).arg(n);
  return target;
}

// Returns a phrase to place inside the caller's warning, for failure as well as success. Loading
// moves a file that gave no values at all, and copies one whose readable entries stay in use.
QString movedOrCopied(const QString& path, bool move) {
  const QString target = damagedCopyPath(path);
  const bool done = move ? QFile::rename(path, target) : QFile::copy(path, target);
  if (!done)
    return move ? QStringLiteral("could not move it aside") : QStringLiteral("could not copy it");
  return QStringLiteral("%1 it to %2")
      .arg(move ? QStringLiteral("moved") : QStringLiteral("copied"), target);
}

// A write that was cut short (the program killed in the middle) leaves its temporary file
// "<name>.XXXXXX" next to the store's file; nothing else names its files that way.
void removeInterruptedWrites(const QString& path) {
  const QFileInfo store(path);
  QDir folder = store.absoluteDir();
  const QString prefix = store.fileName() + QLatin1Char('.');
  int removed = 0;
  for (const QString& name : folder.entryList({prefix + QStringLiteral("??????")}, QDir::Files)) {
    const QStringView suffix = QStringView(name).sliced(prefix.size());
    // The "?" wildcard matches more than letters and digits, so the suffix is checked again:
    // "defaults.json.ab-cd1" matches the pattern but is kept. Damaged copies have suffixes longer
    // than six characters and do not match.
    const bool temporary = std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
      return c.unicode() < 128 && c.isLetterOrNumber();
    });
    if (temporary && folder.remove(name)) ++removed;
  }
  if (removed > 0) {
    logInfo(QStringLiteral("user defaults: removed %1 temporary file(s) of an interrupted write")
                .arg(removed));
  }
}

// The leading number of a text, the way the platform reads numbers out of texts: leading
// blanks are skipped and anything after the number is ignored.
double leadingNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  qsizetype end = 0;
  // Moves `end` past a run of ASCII digits and tells whether there was at least one.
  auto digits = [&] {
    const qsizetype start = end;
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
      ++end;
    return end > start;
  };
  if (end < trimmed.size() && (trimmed[end] == u'+' || trimmed[end] == u'-')) ++end;
  // Digits on either side of the point are enough: "5." and ".5" are numbers, "." alone gives 0.
  bool any = digits();
  if (end < trimmed.size() && trimmed[end] == u'.') {
    ++end;
    any = digits() || any;
  }
  if (!any) return 0;
  const qsizetype mantissaEnd = end;
  if (end < trimmed.size() && (trimmed[end] == u'e' || trimmed[end] == u'E')) {
    ++end;
    if (end < trimmed.size() && (trimmed[end] == u'+' || trimmed[end] == u'-')) ++end;
    // An "e" without digits after it is not an exponent, so the end goes back to the mantissa:
    // "3em" reads as 3, while "3e2m" reads as 300.
    if (!digits()) end = mantissaEnd;
  }
  bool ok = false;
  const double number = trimmed.left(end).toDouble(&ok);
  // An overflowing text such as "1e999" fails the conversion and gives 0, not infinity.
  return ok ? number : 0;
}

// Drops the fraction toward zero, so -2.9 gives -2. NaN, infinities and numbers outside the 64-bit
// range give 0, because casting them would be undefined. The lower bound itself, -2^63, fits and
// is accepted.
qint64 truncated(double number) {
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  if (!std::isfinite(number) || number >= kLimit || number < -kLimit) return 0;
  return qint64(number);
}

}  // namespace

UserDefaults& UserDefaults::standard() {
  static UserDefaults defaults;
  return defaults;
}

UserDefaults::UserDefaults() = default;

void UserDefaults::loadLocked() const {
  if (loaded_) return;
  // Set before reading, so a failed load is not repeated on each access; the store then carries on
  // empty.
  loaded_ = true;
  if (filePath_.isEmpty()) filePath_ = defaultFilePath();
  removeInterruptedWrites(filePath_);
  QFile file(filePath_);
  if (!file.exists()) return;
  QString problem;
  QStringList skipped;
  std::optional<defaultsfile::Values> values;
  if (file.open(QIODevice::ReadOnly))
    values = defaultsfile::decode(file.readAll(), &problem, &skipped);
  else
    problem = file.errorString();
  file.close();
  if (!values) {
    logWarning(QStringLiteral("user defaults: %1 is damaged (%2); %3; starting empty")
                   .arg(filePath_, problem, movedOrCopied(filePath_, true)));
    return;
  }
  values_ = std::move(*values);
  if (!skipped.isEmpty()) {
    // The next write leaves the unreadable entries out; the copy keeps them for a person.
    logWarning(
        QStringLiteral("user defaults: %1: skipped what cannot be read (%2); %3; kept the "
                       "other entries")
            .arg(filePath_, skipped.join(QStringLiteral("; ")), movedOrCopied(filePath_, false)));
  }
}

// Returns a copy of the stored value, loading the file first if needed. Hold the mutex when
// calling.
std::optional<QVariant> UserDefaults::valueLocked(const QString& key) const {
  loadLocked();
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

// An empty optional removes the key. Removing a key that is not there returns early and causes no
// write; setting a value marks the store dirty even if it equals the old one.
void UserDefaults::store(const QString& key, std::optional<QVariant> value) {
  std::lock_guard lock(mutex_);
  loadLocked();
  if (value) {
    values_[key] = std::move(*value);
  } else if (values_.erase(key) == 0) {
    return;
  }
  dirty_ = true;
  scheduleWriteLocked();
}

void UserDefaults::scheduleWriteLocked() {
  // Without an application there is no main queue; synchronize() still writes.
  if (writeScheduled_ || !QCoreApplication::instance()) return;
  writeScheduled_ = true;
  // Many changes in one pass of the main loop make one write.
  dispatch::after(0, [this, generation = generation_] {
    std::lock_guard lock(mutex_);
    // A callback queued before resetForTesting() carries an older generation. It must leave
    // writeScheduled_ alone, since that flag now belongs to the new store.
    if (generation != generation_) return;
    writeScheduled_ = false;
    // synchronize() may have written in the meantime, in which case nothing is left to do.
    if (dirty_) writeLocked();
  });
}

// QSaveFile writes to a temporary file and replaces the real one on commit, so a failure leaves
// the previous contents whole. dirty_ then stays set, and the next change or synchronize() tries
// again.
bool UserDefaults::writeLocked() {
  QDir().mkpath(QFileInfo(filePath_).absolutePath());
  QSaveFile file(filePath_);
  if (!file.open(QIODevice::WriteOnly)) {
    logWarning(
        QStringLiteral("user defaults: cannot write %1: %2").arg(filePath_, file.errorString()));
    return false;
  }
  // The store holds the user's phone number, e-mail and id: for the user's eyes only. Set
  // before a byte is written, and on every write, so an older file gets it too.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(defaultsfile::encode(values_));
  // commit() also fails if an earlier write() did, so the result of write() needs no check of its
  // own.
  if (!file.commit()) {
    logWarning(
        QStringLiteral("user defaults: cannot write %1: %2").arg(filePath_, file.errorString()));
    return false;
  }
  dirty_ = false;
  return true;
}

void UserDefaults::setString(const QString& key, std::optional<QString> value) {
  store(key, value ? std::optional<QVariant>(*value) : std::nullopt);
}

// Numbers are turned into text, but a stored bool, list or map gives nothing, the same as a
// missing key.
std::optional<QString> UserDefaults::string(const QString& key) const {
  std::lock_guard lock(mutex_);
  const auto value = valueLocked(key);
  if (!value) return std::nullopt;
  switch (value->typeId()) {
    case QMetaType::QString:
      return value->toString();
    case QMetaType::LongLong:
      return QString::number(value->toLongLong());
    case QMetaType::Double:
      // The shortest form that reads back as the same double: 0.1 gives "0.1", not a long tail of
      // digits.
      return QString::number(value->toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
      return std::nullopt;
  }
}

void UserDefaults::setBool(const QString& key, bool value) {
  store(key, QVariant(value));
}

bool UserDefaults::boolForKey(const QString& key) const {
  std::lock_guard lock(mutex_);
  const auto value = valueLocked(key);
  if (!value) return false;
  switch (value->typeId()) {
    case QMetaType::Bool:
      return value->toBool();
    case QMetaType::LongLong:
      return value->toLongLong() != 0;
    case QMetaType::Double: {
      const double number = value->toDouble();
      // NaN differs from 0 and would otherwise count as true.
      return !std::isnan(number) && number != 0;
    }
    // Texts other than "true" and "yes" count by their leading number: "1" and "0.5 on" are true,
    // while "no", "on" and "0" are false.
    case QMetaType::QString: {
      const QString text = value->toString().trimmed();
      if (text.compare(u"true", Qt::CaseInsensitive) == 0 ||
          text.compare(u"yes", Qt::CaseInsensitive) == 0)
        return true;
      const double number = leadingNumber(text);
      return !std::isnan(number) && number != 0;
    }
    default:
      return false;
  }
}

void UserDefaults::setInteger(const QString& key, qint64 value) {
  store(key, QVariant(value));
}

qint64 UserDefaults::integerForKey(const QString& key) const {
  std::lock_guard lock(mutex_);
  const auto value = valueLocked(key);
  if (!value) return 0;
  switch (value->typeId()) {
    case QMetaType::Bool:
      return value->toBool() ? 1 : 0;
    case QMetaType::LongLong:
      return value->toLongLong();
    case QMetaType::Double:
      return truncated(value->toDouble());
    case QMetaType::QString: {
      bool ok = false;
      // Tried as a whole integer first, because a double cannot hold large ones exactly:
      // "9007199254740993" would come back ending in 2. Texts such as "12 items" or "3.9" fail
      // here and take the second way, giving 12 and 3.
      const qint64 exact = value->toString().trimmed().toLongLong(&ok);
      return ok ? exact : truncated(leadingNumber(value->toString()));
    }
    default:
      return 0;
  }
}

void UserDefaults::setDouble(const QString& key, double value) {
  store(key, QVariant(value));
}

double UserDefaults::doubleForKey(const QString& key) const {
  std::lock_guard lock(mutex_);
  const auto value = valueLocked(key);
  if (!value) return 0;
  switch (value->typeId()) {
    case QMetaType::Bool:
      return value->toBool() ? 1 : 0;
    case QMetaType::LongLong:
      // Integers beyond 2^53 may be rounded.
      return double(value->toLongLong());
    case QMetaType::Double:
      return value->toDouble();
    case QMetaType::QString:
      return leadingNumber(value->toString());
    default:
      return 0;
  }
}

// Stores the normalized form of the value, not the value as passed. If there is none, it returns
// false and whatever was under the key stays.
bool UserDefaults::setObject(const QString& key, std::optional<QVariant> value) {
  if (!value) {
    store(key, std::nullopt);
    return true;
  }
  auto kept = defaultsfile::normalized(*value);
  if (!kept) {
    logWarning(QStringLiteral("user defaults: cannot store a value of type %1 under \"%2\"")
                   .arg(QLatin1String(value->typeName() ? value->typeName() : "none"), key));
    return false;
  }
  store(key, std::move(kept));
  return true;
}

std::optional<QVariant> UserDefaults::object(const QString& key) const {
  std::lock_guard lock(mutex_);
  return valueLocked(key);
}

void UserDefaults::removeObject(const QString& key) {
  store(key, std::nullopt);
}

bool UserDefaults::contains(const QString& key) const {
  std::lock_guard lock(mutex_);
  return valueLocked(key).has_value();
}

// Returns true when nothing was waiting or the write succeeded. A write already queued then finds
// the store no longer dirty and skips.
bool UserDefaults::synchronize() {
  std::lock_guard lock(mutex_);
  loadLocked();
  return !dirty_ || writeLocked();
}

// Drops unsaved changes without writing them; the next access loads from the new path. An empty
// path selects the default file.
void UserDefaults::resetForTesting(const QString& filePath) {
  UserDefaults& defaults = standard();
  std::lock_guard lock(defaults.mutex_);
  defaults.filePath_ = filePath;
  defaults.loaded_ = false;
  defaults.values_.clear();
  defaults.dirty_ = false;
  defaults.writeScheduled_ = false;
  ++defaults.generation_;
}

// Before the first load this reports the path that would be used, without loading or fixing it.
QString UserDefaults::filePath() const {
  std::lock_guard lock(mutex_);
  return filePath_.isEmpty() ? defaultFilePath() : filePath_;
}

}  // namespace rt
