#pragma once

#include <httplib.h>

namespace broker {

// The broker's HTTP server: cpp-httplib's, except that it reads each connection's request line
// itself. The library refuses (400, before any route runs) a request target with a second "?",
// which RFC 3986 allows inside a query ("q=a?b"); here every "?" after the first is passed on
// written "%3F", so the request reaches the routes with the query value it was sent with. One
// request is served per connection.
class HttpServer : public httplib::Server {
 private:
  // Overridden from httplib::Server:
  bool process_and_close_socket(socket_t sock) override;
};

// The request line with every "?" after the first one of its target written "%3F".
std::string escapeExtraQuestionMarks(const std::string& requestLine);

}  // namespace broker
