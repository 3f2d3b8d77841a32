#pragma once

#include <QByteArray>
#include <QString>

#include "platform/net/types.h"

namespace net {

struct ResponseVerdict {
  bool success = false;
  Body body;    // the parsed object or array, when there is one
  Error error;  // set when !success
};

// Judges a complete response. Success: a 2xx status with an empty body, or with a JSON
// content type and a body that parses as an object or array (a single blank counts as no
// body). Any other status fails, still handing over a JSON body of a JSON content type.
ResponseVerdict judgeResponse(int status, const HeaderFields& headers, const QByteArray& body);

// application/json, text/json or text/javascript, with or without parameters.
bool isJsonContentType(const QString& contentType);

// The body as a JSON object or array; null for anything else.
Body parseJsonBody(const QByteArray& data);

}  // namespace net
