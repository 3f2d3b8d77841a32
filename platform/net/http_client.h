#pragma once

#include <QString>
#include <QUrl>
#include <memory>

#include "platform/net/types.h"

namespace net {

// An HTTP session bound to a base URL, with one mutable header dictionary that is copied into
// each request as it is built. Every request path is resolved against the base URL (RFC 3986),
// so "/api/v2/x", "api/v2/x" and "" (the base URL itself) all work.
//
// GET and DELETE carry their parameters form-encoded in the query; POST, PUT and PATCH carry
// them as an application/x-www-form-urlencoded body unless a header sets another type.
// Callbacks run on the main queue, never before send() returns, in completion order. Nothing
// is cached, redirects are not followed, nothing is retried, TLS peers are verified.
//
// A request ends in failure with status 0 and no header fields whenever its transfer does not
// complete: no connection, a connection that breaks off (also after a status line), a protocol
// fault (a chunked body whose chunk size cannot be read included), 60 s without a byte, or the
// request deadline passing while the server still trickles bytes. A body larger than the
// maximum fails with its status; one that declares a larger length is refused before it is
// read.
//
// Used on the main thread only.
class HttpClient {
 public:
  // Bodies above this size are not accepted: the request fails instead.
  static constexpr qint64 kDefaultMaxBodySize = 64LL * 1024 * 1024;
  // Seconds from send() to the last byte; shared() takes the "requestDeadline" setting.
  static constexpr double kDefaultRequestDeadline = 120;

  // The one session of the app.
  static HttpClient& shared();

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void setBaseUrl(QUrl baseUrl);
  QUrl baseUrl() const;
  // The address a path resolves to; invalid when it is not an http or https address.
  QUrl resolve(const QString& path) const;

  // Empties the header dictionary completely; the session adds no defaults of its own.
  void clearAllHeaders();
  // Sets (replaces, whatever the case of the name) one header. A name or value holding a line
  // break or NUL is refused.
  void setHeader(const QString& name, const QString& value);
  HeaderFields headers() const;

  void send(Method method, const QString& path, const Params* params, SuccessFn success,
            FailureFn failure);
  // A multipart/form-data POST or PUT: one text part per parameter, then the file part. When
  // the body cannot be built nothing is sent and `failure` gets status 0.
  void sendMultipart(Method method, const QString& path, const Params* params, FilePart file,
                     SuccessFn success, FailureFn failure);

  void setMaxBodySize(qint64 bytes);
  qint64 maxBodySize() const;
  // The total time a request may take, counted on rt::clock(); 0 or less: no deadline.
  void setRequestDeadline(double seconds);
  double requestDeadline() const;
  int requestsInFlight() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net
