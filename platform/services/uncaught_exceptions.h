#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace svc {

// An exception that left the program unhandled.
struct UncaughtException {
  QString name;    // the exception's type, demangled ("std::runtime_error")
  QString reason;  // what() of a std::exception; empty for any other type

  // The text that describes it in a report: the reason, or the name when there is none.
  QString description() const { return reason.isEmpty() ? name : reason; }
};

// Observers of the exception that is about to end the program. The first observer installs a
// terminate handler; when std::terminate runs with an exception in flight (an exception that
// nothing caught, or one thrown out of a noexcept function or an event handler), every observer
// runs once, in the order added, and then the handler that was in place before (by default,
// abort). An observer that throws is skipped; an exception raised while the observers run does
// not run them again. Safe from any thread.
void addUncaughtExceptionObserver(std::function<void(const UncaughtException&)> observer);

// What `exception` would be reported as.
UncaughtException describeException(const std::exception_ptr& exception);

// Runs the observers for `exception` as the terminate handler would, without ending the
// program. For tests.
void reportUncaughtExceptionForTesting(const std::exception_ptr& exception);

}  // namespace svc
