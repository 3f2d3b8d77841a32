/*
 * Builds the broker's replies. json and raw each fill a fresh Answer, and the other factories go
 * through them, so notFound ends as status 404 with {"error": "not found"}. The setters change the
 * object in place and return it for chaining.
 */
#include "tools/broker/answer.h"

#include <boost/json/value.hpp>

#include "tools/broker/json_text.h"

namespace broker {

Answer Answer::json(int status, const boost::json::value& body) {
  Answer answer;
  answer.status = status;
  answer.body = jsonText(body);
  return answer;
}

Answer Answer::raw(int status, std::string body, std::string contentType) {
  Answer answer;
  answer.status = status;
  answer.body = std::move(body);
  answer.contentType = std::move(contentType);
  return answer;
}

Answer Answer::empty(int status) {
  // The empty type replaces the application/json default, which would otherwise announce a body.
  return raw(status, {}, {});
}

Answer Answer::error(int status, const std::string& message) {
  return json(status, boost::json::object{{"error", message}});
}

Answer Answer::notFound() {
  return error(404, "not found");
}

Answer& Answer::withHeader(std::string name, std::string value) {
  // Appends without looking for the name, so a repeated name gives two entries.
  headers.emplace_back(std::move(name), std::move(value));
  return *this;
}

Answer& Answer::after(double seconds) {
  delay = seconds;
  return *this;
}

Answer& Answer::inChunks() {
  chunked = true;
  return *this;
}

}  // namespace broker
