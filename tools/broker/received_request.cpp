/*
 * Turns the raw pieces of an HTTP request into a ReceivedRequest with path, query and body
 * decoded. receivedRequest cuts the target at its first "?", then chooses by Content-Type whether
 * the body becomes parts, form fields or just raw text. The value lookups share find, which
 * returns the first match, so a repeated name yields its earliest value.
 */
#include "tools/broker/received_request.h"

#include <algorithm>
#include <cctype>

#include "tools/broker/multipart_body.h"

namespace broker {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> find(const Fields& fields, std::string_view name, bool ignoreCase) {
  for (const auto& [key, value] : fields) {
    if (ignoreCase ? equalsIgnoringCase(key, name) : key == name) return value;
  }
  return std::nullopt;
}

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The size test keeps std::equal inside b. The casts matter because tolower is undefined for
  // negative char values other than EOF.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string percentDecode(std::string_view text, bool plusIsSpace) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both digits must be present and valid, otherwise the "%" is kept as it stands, as in "%4" or
    // "%zz". "%41" gives 4 * 16 + 1 = 65, "A". Decoded text is not scanned again, so "%2541"
    // becomes "%41".
    if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
        hexValue(text[i + 2]) >= 0) {
      decoded.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else if (c == '+' && plusIsSpace) {
      decoded.push_back(' ');
    } else {
      decoded.push_back(c);
    }
  }
  return decoded;
}

Fields parseFormText(std::string_view text) {
  Fields fields;
  while (!text.empty()) {
    const std::size_t amp = text.find('&');
    // Splitting comes before decoding, so an escaped "&" or "=" stays inside its value. "a=1&&b"
    // gives a with "1" and b with "", and "a=b=c" gives a with "b=c".
    const std::string_view pair = text.substr(0, amp);
    if (!pair.empty()) {
      const std::size_t eq = pair.find('=');
      fields.emplace_back(
          percentDecode(pair.substr(0, eq), true),
          eq == std::string_view::npos ? std::string() : percentDecode(pair.substr(eq + 1), true));
    }
    if (amp == std::string_view::npos) break;
    text.remove_prefix(amp + 1);
  }
  return fields;
}

std::optional<ReceivedRequest> receivedRequest(std::string method, std::string target,
                                               Fields headers, std::string body,
                                               std::string remoteAddress) {
  ReceivedRequest received;
  received.method = std::move(method);
  received.remoteAddress = std::move(remoteAddress);
  const std::size_t question = target.find('?');
  // Without a "?" the position is npos and substr takes the whole target. A "+" in a path stays a
  // plus.
  received.path = percentDecode(std::string_view(target).substr(0, question), false);
  if (question != std::string::npos) {
    received.rawQuery = target.substr(question + 1);
    received.query = parseFormText(received.rawQuery);
  }
  // The target is moved only now, after path and query were cut from it. The headers must be in
  // place before Content-Type is looked up below.
  received.target = std::move(target);
  received.headers = std::move(headers);
  const std::string type = received.header("Content-Type").value_or("");
  const std::string mime = type.substr(0, type.find(';'));
  if (equalsIgnoringCase(mime, "multipart/form-data")) {
    auto parts = multipartParts(type, body);
    if (!parts) return std::nullopt;
    received.parts = std::move(*parts);
  } else {
    // The form is parsed before body is moved away, and the raw text is kept beside it.
    if (equalsIgnoringCase(mime, "application/x-www-form-urlencoded"))
      received.form = parseFormText(body);
    received.body = std::move(body);
  }
  return received;
}

std::optional<std::string> ReceivedRequest::header(std::string_view name) const {
  return find(headers, name, true);
}

std::optional<std::string> ReceivedRequest::queryValue(std::string_view name) const {
  return find(query, name, false);
}

std::optional<std::string> ReceivedRequest::formValue(std::string_view name) const {
  return find(form, name, false);
}

std::vector<std::string> ReceivedRequest::headerNames() const {
  std::vector<std::string> names;
  for (const auto& field : headers)
    names.push_back(field.first);
  return names;
}

}  // namespace broker
