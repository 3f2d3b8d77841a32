#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "platform/net/types.h"

namespace net {

// One pair of a flattened parameter tree. Names are in ascending order within each
// dictionary; the entries of a nested dictionary are named name[key] and the elements of an
// array name[]. A null value has no text and is written as the bare name.
struct FormField {
  QString name;
  std::optional<QString> value;
};

std::vector<FormField> flattenParams(const Params& params);

// The text a single (non-container) value is sent as: whole numbers in digits, other numbers in
// their shortest exact form, true and false as 1 and 0; nullopt for a null value.
std::optional<QString> formValueText(const QVariant& value);

// Percent-encodes UTF-8 text for a URL query: everything but letters, digits, "-._~" and the
// query-safe "/" and "?" is escaped.
QByteArray percentEncodeQueryText(const QString& text);

// name=value pairs joined by "&", in the order of flattenParams, names and values
// percent-encoded. The same text serves as a query and as a form body.
QByteArray formEncode(const Params& params);

}  // namespace net
