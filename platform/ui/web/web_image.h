#pragma once

#include <QUrl>

#include "platform/graphics/image.h"
#include "platform/net/image_loader.h"

namespace ui {

class ImageView;

// An image view's image from a web address, through net::ImageLoader::shared() (memory and
// disk cache, one download per address).
//
// - The placeholder shows at once (a null placeholder leaves the view empty), unless the image
//   is in the memory cache: then the image itself shows at once.
// - When the image arrives it replaces the placeholder; on a failure the placeholder stays.
//   `completed` runs either way, after the view was updated.
// - A view that is given another address, another image (setImage) or is released before the
//   image arrives never shows it, and `completed` does not run: a reused cell shows only what
//   it was last asked for.
// - An empty or unusable address fails (the placeholder stays) and `completed` hears of it.
//
// Main thread only.
void setImageWithURL(ImageView& view, const QUrl& url, const gfx::Image& placeholder = {},
                     net::ImageLoadOptions options = 0, net::ImageCompletion completed = {});

// Stops waiting for the image the view was asked to load; what it shows stays.
void cancelImageLoad(ImageView& view);

}  // namespace ui
