#pragma once

#include <QString>
#include <functional>

namespace rt {

enum class LogLevel { Debug, Info, Warning, Error };

// The one log of the program. Lines go to standard error; tests can listen in.
void log(LogLevel level, const QString& text);
inline void logInfo(const QString& text) {
  log(LogLevel::Info, text);
}
inline void logWarning(const QString& text) {
  log(LogLevel::Warning, text);
}
inline void logError(const QString& text) {
  log(LogLevel::Error, text);
}

// Collects every log line written while it exists (any thread), for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  QStringList lines() const;
  bool contains(const QString& fragment) const;

 private:
  int id_;
};

}  // namespace rt
