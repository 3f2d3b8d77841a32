#pragma once

namespace chartengine {

// Stops the program for an operation a class must provide but does not: the message goes to
// standard error, then the program aborts. Only programming errors lead here.
[[noreturn]] void chartFatalError(const char* message);

}  // namespace chartengine
