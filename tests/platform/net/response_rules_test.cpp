/*
 * Runs a table of statuses, content types and bodies through net::judgeResponse and checks each
 * verdict: the success flag, the kind of parsed body and, on failure, the error. The rows pin down
 * which complaint wins. The non-2xx rows give kBadStatus even when the body is HTML or broken
 * JSON, a 2xx body needs a JSON content type, and only then can its text fail as kInvalidJson.
 */
#include "platform/net/response_rules.h"

#include <gtest/gtest.h>

#include <boost/json/value.hpp>

namespace {

// None can go with success (a 204) as well as with failure (broken JSON), so the kind is checked
// apart from the success flag.
enum class BodyKind { None, Object, Array };

struct Case {
  const char* what;
  int status;
  const char* contentType;  // nullptr: no Content-Type header
  QByteArray body;
  bool success;
  BodyKind kind;
  int errorCode;  // when !success
};

TEST(ResponseRulesTest, JudgesStatusContentTypeAndBody) {
  const Case cases[] = {
      {"JSON object", 200, "application/json", "{\"a\":1}", true, BodyKind::Object, 0},
      {"JSON array", 200, "application/json; charset=utf-8", "[1,2]", true, BodyKind::Array, 0},
      {"text/json", 201, "text/json", "{}", true, BodyKind::Object, 0},
      {"text/javascript", 200, "Text/JavaScript", "{}", true, BodyKind::Object, 0},
      {"204 without body or type", 204, nullptr, "", true, BodyKind::None, 0},
      {"empty body with another type", 200, "text/html", "", true, BodyKind::None, 0},
      {"one blank is no body", 200, "application/json", " ", true, BodyKind::None, 0},
      {"2xx HTML", 200, "text/html", "<html></html>", false, BodyKind::None,
       net::kUnacceptableContentType},
      {"2xx without type", 200, nullptr, "{}", false, BodyKind::None,
       net::kUnacceptableContentType},
      {"broken JSON", 200, "application/json", "{\"a\":", false, BodyKind::None, net::kInvalidJson},
      {"a JSON scalar is no body", 200, "application/json", "42", false, BodyKind::None,
       net::kInvalidJson},
      {"401 with JSON error", 401, "application/json", "{\"error\":\"x\"}", false, BodyKind::Object,
       net::kBadStatus},
      {"500 with HTML", 500, "text/html", "<h1>oops</h1>", false, BodyKind::None, net::kBadStatus},
      {"422 with broken JSON", 422, "application/json", "{oops", false, BodyKind::None,
       net::kBadStatus},
      {"302 redirect", 302, nullptr, "", false, BodyKind::None, net::kBadStatus},
  };
  for (const auto& c : cases) {
    net::HeaderFields headers;
    // A null type leaves the field out altogether instead of sending an empty value.
    if (c.contentType) headers["content-type"] = c.contentType;
    const auto verdict = net::judgeResponse(c.status, headers, c.body);
    EXPECT_EQ(verdict.success, c.success) << c.what;
    // The null test comes first because the next branch dereferences the body. Whatever is not an
    // object counts as an array.
    const BodyKind kind = !verdict.body               ? BodyKind::None
                          : verdict.body->is_object() ? BodyKind::Object
                                                      : BodyKind::Array;
    EXPECT_EQ(kind, c.kind) << c.what;
    // The 0 in the successful rows is a filler and is not compared.
    if (!c.success) {
      EXPECT_EQ(verdict.error.code, c.errorCode) << c.what;
      EXPECT_EQ(verdict.error.domain, QLatin1String(net::kResponseErrorDomain)) << c.what;
      EXPECT_FALSE(verdict.error.message.isEmpty()) << c.what;
    }
  }
}

}  // namespace
