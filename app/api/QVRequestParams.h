#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "platform/net/types.h"

// Request tools send a value the caller left out by leaving its key out.
namespace QVRequestParams {

template <class T>
void setIfPresent(net::Params& parameters, const QString& key, const std::optional<T>& value) {
  if (value) parameters.insert(key, QVariant::fromValue(*value));
}

// The "page", "per_page" and "offset" of a paged list.
inline void setPaging(net::Params& parameters, std::optional<qint64> page,
                      std::optional<qint64> per_page, std::optional<qint64> offset) {
  setIfPresent(parameters, QStringLiteral("page"), page);
  setIfPresent(parameters, QStringLiteral("per_page"), per_page);
  setIfPresent(parameters, QStringLiteral("offset"), offset);
}

}  // namespace QVRequestParams
