/*
 * Hooks into std::terminate to tell observers about the exception that is ending the program. The
 * first registration installs onTerminate(), which turns the exception in flight into a
 * description, passes it to notifyObservers() and goes on to the handler it replaced.
 */
#include "platform/services/uncaught_exceptions.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace svc {
namespace {

using Observer = std::function<void(const UncaughtException&)>;

struct Hook {
  std::mutex mutex;
  std::vector<Observer> observers;
  std::terminate_handler previous = nullptr;
  bool installed = false;
};

Hook& hook() {
  // Never destroyed: a terminate handler may run while static objects are being torn down.
  static Hook* instance = new Hook;
  return *instance;
}

QString demangled(const char* mangled) {
  int status = 0;
  // The result is allocated with malloc, hence the free below, which accepts null. If demangling
  // fails, the mangled name is used.
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  const QString name = QString::fromUtf8(status == 0 && readable ? readable : mangled);
  std::free(readable);
  return name;
}

void notifyObservers(const UncaughtException& exception) {
  std::vector<Observer> observers;
  {
    std::lock_guard lock(hook().mutex);
    // Observers run from a copy with the lock released, so one that registers another observer
    // does not deadlock on the mutex.
    observers = hook().observers;
  }
  for (const Observer& observer : observers) {
    try {
      observer(exception);
    } catch (...) {
    }
  }
}

[[noreturn]] void onTerminate() {
  // The flag lets one report through; a second entry goes straight to the previous handler.
  static std::atomic<bool> reported{false};
  if (const std::exception_ptr current = std::current_exception())
    if (!reported.exchange(true)) notifyObservers(describeException(current));
  std::terminate_handler previous = hook().previous;
  if (previous) previous();
  // A terminate handler must not return, so this covers a previous one that does.
  std::abort();
}

}  // namespace

void addUncaughtExceptionObserver(Observer observer) {
  std::lock_guard lock(hook().mutex);
  hook().observers.push_back(std::move(observer));
  if (!hook().installed) {
    hook().previous = std::set_terminate(onTerminate);
    hook().installed = true;
  }
}

UncaughtException describeException(const std::exception_ptr& exception) {
  UncaughtException description;
  if (!exception) return description;
  try {
    // Rethrowing is how the type behind an exception_ptr becomes visible; typeid on the reference
    // then gives the thrown class, not std::exception.
    std::rethrow_exception(exception);
  } catch (const std::exception& error) {
    description.name = demangled(typeid(error).name());
    description.reason = QString::fromUtf8(error.what());
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    description.name = type ? demangled(type->name()) : QStringLiteral("unknown exception");
  }
  return description;
}

void reportUncaughtExceptionForTesting(const std::exception_ptr& exception) {
  notifyObservers(describeException(exception));
}

}  // namespace svc
