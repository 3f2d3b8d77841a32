#pragma once

#include <QByteArray>
#include <optional>

#include "platform/net/types.h"

namespace net {

struct MultipartBody {
  QByteArray contentType;  // multipart/form-data; boundary=...
  QByteArray bytes;
};

// A multipart/form-data body: one text part per parameter (named as in the form encoding,
// values as UTF-8 text), then the file part. Fails, with `error` set, when the file part has
// no field name, file name or type, or a type that would break the part's header.
std::optional<MultipartBody> buildMultipartBody(const Params* params, const FilePart& file,
                                                const QByteArray& boundary, Error* error);

// A fresh random boundary.
QByteArray makeMultipartBoundary();

}  // namespace net
