#pragma once

#include <boost/json/fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace broker {

// What the broker sends back for one request.
struct Answer {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string contentType = "application/json";  // empty: no Content-Type header
  double delay = 0;                              // seconds to wait before answering
  bool chunked = false;  // sent with chunked transfer coding, without a Content-Length

  static Answer json(int status, const boost::json::value& body);
  static Answer raw(int status, std::string body, std::string contentType);
  // No body and no content type.
  static Answer empty(int status);
  // {"error": message}
  static Answer error(int status, const std::string& message);
  static Answer notFound();

  Answer& withHeader(std::string name, std::string value);
  Answer& after(double seconds);
  Answer& inChunks();
};

}  // namespace broker
