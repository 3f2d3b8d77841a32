#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

namespace testenv {

// Writes a 400 × 300 PNG in four quadrants, red, green / blue, yellow, to `path`, so a crop can
// be told by its colour; answers the path.
inline QString writeQuadrants(const QString& path) {
  QImage image(400, 300, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, 200, 150, Qt::red);
  painter.fillRect(200, 0, 200, 150, Qt::green);
  painter.fillRect(0, 150, 200, 150, Qt::blue);
  painter.fillRect(200, 150, 200, 150, Qt::yellow);
  painter.end();
  image.save(path, "PNG");
  return path;
}

}  // namespace testenv
