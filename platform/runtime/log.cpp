/*
 * Formats each line once, then hands it to every live capture and to standard error under one
 * mutex. A LogCapture is just an id for a list in the shared map: its constructor adds the list,
 * log() appends to it and its destructor removes it.
 */
#include "platform/runtime/log.h"

#include <QMutex>
#include <QStringList>
#include <cstdio>
#include <map>

namespace rt {
namespace {

struct Listeners {
  QMutex mutex;
  std::map<int, QStringList> captured;
  int nextId = 1;
};

Listeners& listeners() {
  static Listeners instance;
  return instance;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void log(LogLevel level, const QString& text) {
  const QString line = QStringLiteral("[%1] %2").arg(QLatin1String(levelName(level)), text);
  auto& all = listeners();
  // Held through the print as well, so captures and standard error get the lines in the same
  // order.
  QMutexLocker lock(&all.mutex);
  for (auto& [id, lines] : all.captured)
    lines.append(line);
  // Debug lines are for whoever asks for them; tests capture them all the same.
  static const bool printsDebug = !qEnvironmentVariableIsEmpty("QV_LOG_DEBUG");
  if (level != LogLevel::Debug || printsDebug)
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

LogCapture::LogCapture() {
  auto& all = listeners();
  QMutexLocker lock(&all.mutex);
  id_ = all.nextId++;
  // Indexing creates the empty list; log() fills only lists that are already in the map.
  all.captured[id_];
}

LogCapture::~LogCapture() {
  auto& all = listeners();
  QMutexLocker lock(&all.mutex);
  all.captured.erase(id_);
}

QStringList LogCapture::lines() const {
  auto& all = listeners();
  QMutexLocker lock(&all.mutex);
  return all.captured[id_];
}

bool LogCapture::contains(const QString& fragment) const {
  // lines() returns a copy, so the search runs without the lock.
  for (const QString& line : lines())
    if (line.contains(fragment)) return true;
  return false;
}

}  // namespace rt
