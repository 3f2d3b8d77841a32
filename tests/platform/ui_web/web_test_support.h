#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QString>
#include <QUrl>
#include <string>

#include "tools/broker/answer.h"
#include "tools/broker/server.h"

namespace webtest {

// PNG bytes of a plain picture of one colour.
inline std::string pngOf(const QColor& color, QSize size = QSize(8, 8)) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

inline broker::Answer pngAnswer(const QColor& color, QSize size = QSize(8, 8)) {
  return broker::Answer::raw(200, pngOf(color, size), "image/png");
}

inline broker::Answer htmlAnswer(const std::string& html, int status = 200) {
  return broker::Answer::raw(status, html, "text/html; charset=utf-8");
}

// An address on the test server.
inline QUrl at(const broker::Server& server, const std::string& path) {
  return QUrl(QString::fromStdString(server.baseUrl() + path));
}

// How many requests for `path` the server received.
inline int requestsFor(const broker::Server& server, const std::string& path) {
  int count = 0;
  for (const auto& request : server.received())
    count += request.path == path;
  return count;
}

}  // namespace webtest
