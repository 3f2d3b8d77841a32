#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/graphics/image.h"

namespace ui {

// The phone's photo album: PNG files (IMG_0001.PNG, IMG_0002.PNG, ...) in rt::paths::photoAlbum(),
// a folder under the user's pictures. Main thread only.
class PhotoAlbum {
 public:
  // What writing a picture ended with: where it went, or why it did not.
  struct Saved {
    QString path;
    std::optional<QString> error;
  };

  // Writes the picture as a new file now (atomically: a failed write leaves no file behind).
  static Saved write(const QImage& image);
  // The platform's save: the picture is written and `completion` hears of the outcome on a later
  // pass of the main loop (an error text on failure, nothing on success).
  static void saveImage(const gfx::Image& image,
                        std::function<void(const std::optional<QString>& error)> completion);
  // The album's pictures, oldest first.
  static QStringList pictures();
};

}  // namespace ui
