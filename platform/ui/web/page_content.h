#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/net/types.h"

namespace ui::web {

// The HTML a downloaded answer shows, or why it cannot be shown.
struct PageContent {
  QString html;
  std::optional<net::Error> error;
};

// HTML (text/html, application/xhtml+xml, or no content type) is decoded by the charset of the
// content type, else of a <meta> in its first kilobytes, else as UTF-8 (a byte-order mark
// wins over both); plain text is shown preformatted; anything else cannot be shown
// ("net.response", kUnacceptableContentType).
PageContent pageContent(const QByteArray& body, const QString& contentType);

}  // namespace ui::web
