#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <boost/json/fwd.hpp>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace net {

// Request parameters: values are QString, numbers, bool, QVariantMap or QVariantList (nested
// freely); an invalid QVariant or a nullptr value is sent as a name without a value.
using Params = QVariantMap;

// Header fields by name. Response names keep the case the server wrote them in; look names up
// with headerValue, which ignores case.
using HeaderFields = std::map<QString, QString>;
std::optional<QString> headerValue(const HeaderFields& fields, const QString& name);

// A JSON body (an object or an array); null means no body. It keeps the text it arrived as,
// which the mapper reads records from without a document (jsonmap::mapBody), and builds its
// document (jsonmap::parse) only the first time one is asked for, on any thread.
class Body {
 public:
  Body() = default;
  Body(std::nullptr_t) {}
  // A body over a document already built; it has no text.
  Body(std::shared_ptr<const boost::json::value> value);
  // A body of text that parses as an object or array (jsonmap::holdsObjectOrArray).
  static Body fromText(QByteArray text);

  explicit operator bool() const { return bool(state_); }
  friend bool operator==(const Body& body, std::nullptr_t) { return !body.state_; }
  // The document: built from the text the first time; null for no body.
  const boost::json::value* get() const;
  const boost::json::value& operator*() const { return *get(); }
  const boost::json::value* operator->() const { return get(); }
  // The text it arrived as; empty for a body made from a document.
  const QByteArray& text() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

struct Error {
  int code = 0;
  QString domain;
  QString message;
};

// Error domains. Transport errors carry the code of the network layer.
inline constexpr char kTransportErrorDomain[] = "net.transport";
// The response arrived but is not acceptable (status, content type, JSON, size).
inline constexpr char kResponseErrorDomain[] = "net.response";
// The request could not be built; nothing was sent.
inline constexpr char kRequestErrorDomain[] = "net.request";

enum ErrorCode : int {
  kBadStatus = 1,
  kUnacceptableContentType = 2,
  kInvalidJson = 3,
  kBodyTooLarge = 4,
  kInvalidUrl = 10,
  kInvalidFilePart = 11,
  kMethodWithoutBody = 12,
  kNotAnImage = 20,         // the body is no image that can be decoded
  kImageFailedBefore = 21,  // the address failed before and the load asked for no retry
};

enum class Method { Get, Post, Put, Delete, Patch };
QByteArray methodName(Method method);

// The one file of a multipart upload.
struct FilePart {
  QByteArray data;
  QString name;  // form field name
  QString fileName;
  QString mimeType;
};

using SuccessFn = std::function<void(int status, const HeaderFields& headers, Body body)>;
// `headers` is null when no response arrived (then `status` is 0).
using FailureFn =
    std::function<void(int status, const HeaderFields* headers, Body body, const Error& error)>;

}  // namespace net
