#pragma once

#include <string>
#include <string_view>

namespace broker {

// `body` compressed in the gzip format (RFC 1952), as an answer with "Content-Encoding: gzip"
// carries it.
std::string gzip(std::string_view body);

}  // namespace broker
