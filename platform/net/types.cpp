#include "platform/net/types.h"

namespace net {

std::optional<QString> headerValue(const HeaderFields& fields, const QString& name) {
  for (const auto& [key, value] : fields) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return std::nullopt;
}

QByteArray methodName(Method method) {
  switch (method) {
    case Method::Get:
      return "GET";
    case Method::Post:
      return "POST";
    case Method::Put:
      return "PUT";
    case Method::Delete:
      return "DELETE";
    case Method::Patch:
      return "PATCH";
  }
  return "GET";
}

}  // namespace net
