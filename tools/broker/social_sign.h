#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace broker {

// The signature of a social-account registration check: the four texts provider, uid, time
// and the sign word the app and the broker share, sorted by their UTF-16 code units, joined
// with ",", digested with SHA-256 over the UTF-8 bytes and written as 64 lowercase hex digits.
std::string socialSignature(std::string_view provider, std::string_view uid, std::string_view time,
                            std::string_view signWord);

// Seconds since the epoch of a "yyyy-MM-dd HH:mm:ss" text read in the local time zone, as the
// app writes the check's "time"; nothing for any other text.
std::optional<double> parseLocalTime(std::string_view text);

}  // namespace broker
