#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tools/broker/received_request.h"

namespace broker {

// The parts of a multipart/form-data body (RFC 7578) in order, each with its name, file name,
// content type and bytes; `contentType` is the request's, which names the boundary. Nothing when
// it names none or the body is not made of parts between such boundaries.
std::optional<std::vector<ReceivedPart>> multipartParts(std::string_view contentType,
                                                        std::string_view body);

}  // namespace broker
