/*
 * Cuts a form body into parts by walking from one boundary line to the next and copying out what
 * lies between. The boundary is read from the request's content type by the same parameter reader
 * that later takes the names out of each part's header. One malformed part fails the whole body,
 * so the caller gets the full list or nothing.
 */
#include "tools/broker/multipart_body.h"

#include <string>

namespace broker {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

// The value of parameter `name` in a header value such as `form-data; name="avatar"`, quotes
// taken off.
std::optional<std::string> parameter(std::string_view value, std::string_view name) {
  std::size_t at = value.find(';');
  while (at != std::string_view::npos) {
    // For the last parameter `next` is npos; substr cuts the huge count this gives to the end of
    // the value, and the loop then stops.
    const std::size_t next = value.find(';', at + 1);
    const std::string_view item = trimmed(value.substr(at + 1, next - at - 1));
    const std::size_t equals = item.find('=');
    if (equals != std::string_view::npos &&
        equalsIgnoringCase(trimmed(item.substr(0, equals)), name)) {
      std::string_view text = trimmed(item.substr(equals + 1));
      if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
      return std::string(text);
    }
    at = next;
  }
  return std::nullopt;
}

// Reads the header lines of a part into `part`; false when they are not header lines.
bool readPartHead(std::string_view head, ReceivedPart& part) {
  while (!head.empty()) {
    const std::size_t end = head.find("\r\n");
    // The head arrives without its closing line break, so the last line finds none and takes all
    // that is left.
    const std::string_view line = head.substr(0, end);
    head.remove_prefix(end == std::string_view::npos ? head.size() : end + 2);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view name = trimmed(line.substr(0, colon));
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (equalsIgnoringCase(name, "Content-Disposition")) {
      part.name = parameter(value, "name").value_or("");
      part.filename = parameter(value, "filename").value_or("");
    } else if (equalsIgnoringCase(name, "Content-Type")) {
      part.contentType = std::string(value);
    }
  }
  return true;
}

}  // namespace

std::optional<std::vector<ReceivedPart>> multipartParts(std::string_view contentType,
                                                        std::string_view body) {
  const auto boundary = parameter(contentType, "boundary");
  if (!boundary || boundary->empty()) return std::nullopt;
  const std::string delimiter = "--" + *boundary;
  std::size_t at = body.find(delimiter);
  if (at == std::string_view::npos) return std::nullopt;
  std::vector<ReceivedPart> parts;
  for (;;) {
    // `at` is on the delimiter's first dash here: with boundary "AB" the delimiter "--AB" has 4
    // bytes, so a body that opens with it goes from 0 to 4, then to 6 past the line break.
    at += delimiter.size();
    if (body.substr(at, 2) == "--") return parts;
    if (body.substr(at, 2) != "\r\n") return std::nullopt;
    at += 2;
    const std::size_t headEnd = body.find("\r\n\r\n", at);
    const std::size_t next = body.find("\r\n" + delimiter, at);
    if (next == std::string_view::npos) return std::nullopt;
    ReceivedPart part;
    std::size_t content = at;
    if (body.substr(at, 2) == "\r\n") {
      content = at + 2;  // a part without header lines
    } else {
      // A blank line beyond `next` belongs to a later part, so this part's head has no end.
      if (headEnd == std::string_view::npos || headEnd > next ||
          !readPartHead(body.substr(at, headEnd - at), part))
        return std::nullopt;
      content = headEnd + 4;
    }
    part.bytes = std::string(body.substr(content, next - content));
    parts.push_back(std::move(part));
    // Skips only the line break, which belongs to the boundary and not to the content, so `at` is
    // on the dashes again.
    at = next + 2;
  }
}

}  // namespace broker
