#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace broker {

using Fields = std::vector<std::pair<std::string, std::string>>;

// One part of a multipart/form-data body.
struct ReceivedPart {
  std::string name;
  std::string filename;
  std::string contentType;
  std::string bytes;
};

// A request as the broker received it.
struct ReceivedRequest {
  std::string method;
  std::string remoteAddress;  // the client's address ("127.0.0.1")
  std::string path;           // percent-decoded, without the query
  std::string target;         // the request target as sent, query included
  std::string rawQuery;       // the text after "?", as sent
  Fields query;               // decoded, in order
  Fields headers;             // names in the case the client wrote them
  Fields form;                // decoded fields of an application/x-www-form-urlencoded body
  std::vector<ReceivedPart> parts;
  std::string body;  // the raw body (empty for a multipart body: see parts)

  std::optional<std::string> header(std::string_view name) const;  // any case
  std::optional<std::string> queryValue(std::string_view name) const;
  std::optional<std::string> formValue(std::string_view name) const;
  std::vector<std::string> headerNames() const;
};

// The request as read off the wire, described: the path decoded, the query and a form body
// parsed, a multipart/form-data body split into its parts (its `body` left empty). Nothing for a
// multipart body that is not one.
std::optional<ReceivedRequest> receivedRequest(std::string method, std::string target,
                                               Fields headers, std::string body,
                                               std::string remoteAddress);

// Decodes %XX escapes and, when `plusIsSpace`, "+" as a blank.
std::string percentDecode(std::string_view text, bool plusIsSpace);
// name=value pairs joined by "&", decoded as a form.
Fields parseFormText(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace broker
