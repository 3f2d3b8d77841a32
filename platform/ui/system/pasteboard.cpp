/*
 * Passes text and pictures to and from Qt's application clipboard and keeps no copy, so a read
 * sees whatever was put there last, by this program or another.
 */
#include "platform/ui/system/pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace ui {

Pasteboard& Pasteboard::general() {
  static Pasteboard pasteboard;
  return pasteboard;
}

std::optional<QString> Pasteboard::string() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Checks for a text format, not for length: empty text that is present is returned as an empty
  // string.
  if (!data || !data->hasText()) return std::nullopt;
  return data->text();
}

void Pasteboard::setString(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

gfx::Image Pasteboard::image() const {
  const QImage bitmap = QGuiApplication::clipboard()->image();
  return bitmap.isNull() ? gfx::Image() : gfx::Image(bitmap);
}

void Pasteboard::setImage(const gfx::Image& image) {
  QGuiApplication::clipboard()->setImage(image.bitmap());
}

}  // namespace ui
