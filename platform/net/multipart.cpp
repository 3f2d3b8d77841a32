/*
 * Assembles a form upload in memory as one byte array. buildMultipartBody() checks the file part
 * first, then has appendPart() write each parameter and the file between delimiters, and closes
 * the body. The boundary comes from the caller, normally from makeMultipartBoundary(), and is used
 * both in the content type and in the delimiters, which must agree.
 */
#include "platform/net/multipart.h"

#include <QRandomGenerator>

#include "platform/net/form_encoding.h"

namespace net {
namespace {

constexpr char kCrLf[] = "\r\n";

// Quotes and line breaks in names would end the header value early; they are escaped the way
// browsers escape them in form submissions.
QByteArray quotedHeaderText(const QString& text) {
  // The name a"b becomes "a%22b" with its outer quotes. A percent sign already in the text stays
  // as it is.
  QByteArray out = text.toUtf8();
  out.replace('"', "%22");
  out.replace('\r', "%0D");
  out.replace('\n', "%0A");
  return '"' + out + '"';
}

// Refuses control characters, tab and DEL included, because a line break would start a new header.
// Characters beyond ASCII pass.
bool isSafeHeaderValue(const QString& value) {
  for (const QChar c : value) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  }
  return true;
}

// The data goes in unescaped and is not searched for the boundary, so the boundary must not occur
// in it. The empty line ends the headers; the line break after the data belongs to the next
// delimiter, not to the data.
void appendPart(QByteArray& body, const QByteArray& boundary, const QByteArray& disposition,
                const QByteArray* contentType, const QByteArray& data) {
  body += "--" + boundary + kCrLf;
  body += "Content-Disposition: form-data; " + disposition + kCrLf;
  if (contentType) body += "Content-Type: " + *contentType + kCrLf;
  body += kCrLf;
  body += data;
  body += kCrLf;
}

}  // namespace

std::optional<MultipartBody> buildMultipartBody(const Params* params, const FilePart& file,
                                                const QByteArray& boundary, Error* error) {
  // `error` may be null when the caller needs no reason.
  auto fail = [error](const QString& message) -> std::optional<MultipartBody> {
    if (error) *error = Error{kInvalidFilePart, QLatin1String(kRequestErrorDomain), message};
    return std::nullopt;
  };
  if (file.name.isEmpty()) return fail(QStringLiteral("the file part has no field name"));
  if (file.fileName.isEmpty()) return fail(QStringLiteral("the file part has no file name"));
  if (file.mimeType.isEmpty() || !isSafeHeaderValue(file.mimeType)) {
    return fail(QStringLiteral("the file part has no usable content type"));
  }

  MultipartBody result;
  result.contentType = "multipart/form-data; boundary=" + boundary;
  QByteArray& body = result.bytes;
  body.reserve(file.data.size() + 512);
  if (params) {
    for (const FormField& field : flattenParams(*params)) {
      // A field without a value still gets a part, with empty data.
      appendPart(body, boundary, "name=" + quotedHeaderText(field.name), nullptr,
                 field.value ? field.value->toUtf8() : QByteArray());
    }
  }
  const QByteArray fileType = file.mimeType.toUtf8();
  appendPart(
      body, boundary,
      "name=" + quotedHeaderText(file.name) + "; filename=" + quotedHeaderText(file.fileName),
      &fileType, file.data);
  // The two trailing dashes mark the end of the body; without them a server would wait for another
  // part.
  body += "--" + boundary + "--" + kCrLf;
  return result;
}

QByteArray makeMultipartBoundary() {
  // Two 32-bit numbers padded to 8 hex digits each, so 0x1F gives "0000001F" and the length is
  // constant. 64 random bits make a clash with the file's bytes very unlikely.
  auto* random = QRandomGenerator::system();
  return "Boundary+" + QByteArray::number(random->generate(), 16).toUpper().rightJustified(8, '0') +
         QByteArray::number(random->generate(), 16).toUpper().rightJustified(8, '0');
}

}  // namespace net
