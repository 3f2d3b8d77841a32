#pragma once

#include <string>

namespace broker {

// `length` hexadecimal digits from the system's random source: the broker's tokens and session
// names.
std::string randomHex(int length);
// A new custom token of the realtime database ("wd-" and 24 digits).
std::string randomRealtimeToken();

}  // namespace broker
