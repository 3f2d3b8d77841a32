#pragma once

class QImage;

namespace chartengine {

// Adds an image to the device's photo album (ui::PhotoAlbum); answers whether
// it was written.
bool NSUIImageWriteToSavedPhotosAlbum(const QImage& image);

}  // namespace chartengine
