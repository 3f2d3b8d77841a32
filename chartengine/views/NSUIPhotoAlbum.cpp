/*
 * Reduces the photo album's write result to a flag: true when it carries no error.
 */
#include "chartengine/views/NSUIPhotoAlbum.h"

#include <QImage>

#include "platform/ui/system/photo_album.h"

namespace chartengine {

bool NSUIImageWriteToSavedPhotosAlbum(const QImage& image) {
  return !ui::PhotoAlbum::write(image).error.has_value();
}

}  // namespace chartengine
