/*
 * Turns a page's body and content type into HTML text, or into an error when the type is neither
 * HTML nor plain text. The charset named in the content type goes to decode, where a byte order
 * mark outranks it and the body is searched if it is absent.
 */
#include "platform/ui/web/page_content.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace ui::web {
namespace {

QString mediaTypeOf(const QString& contentType) {
  return contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

QString charsetIn(const QString& text) {
  static const QRegularExpression charset(
      QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9._:-]+)"),
      QRegularExpression::CaseInsensitiveOption);
  const auto match = charset.match(text);
  return match.hasMatch() ? match.captured(1) : QString();
}

QString decode(const QByteArray& body, const QString& declaredCharset) {
  if (const auto bom = QStringConverter::encodingForData(body)) {
    QStringDecoder decoder(*bom);
    return decoder.decode(body);
  }
  QString charset = declaredCharset;
  // Latin-1 gives every byte a character, so the start of the body can be searched before its
  // encoding is known.
  if (charset.isEmpty()) charset = charsetIn(QString::fromLatin1(body.left(1024)));
  const QByteArray name = charset.isEmpty() ? QByteArray("UTF-8") : charset.toLatin1();
  QStringDecoder decoder(name.constData());
  // A charset name Qt does not know falls back to UTF-8.
  if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
  return decoder.decode(body);
}

}  // namespace

PageContent pageContent(const QByteArray& body, const QString& contentType) {
  const QString mediaType = mediaTypeOf(contentType);
  const QString charset = charsetIn(contentType);
  // A missing type counts as HTML.
  if (mediaType.isEmpty() || mediaType == QLatin1String("text/html") ||
      mediaType == QLatin1String("application/xhtml+xml")) {
    return {decode(body, charset), std::nullopt};
  }
  if (mediaType == QLatin1String("text/plain")) {
    // Escaping makes markup in plain text show literally.
    return {
        QStringLiteral("<pre>") + decode(body, charset).toHtmlEscaped() + QStringLiteral("</pre>"),
        std::nullopt};
  }
  return {QString(),
          net::Error{net::kUnacceptableContentType, QLatin1String(net::kResponseErrorDomain),
                     QStringLiteral("A page of type %1 cannot be shown").arg(mediaType)}};
}

}  // namespace ui::web
