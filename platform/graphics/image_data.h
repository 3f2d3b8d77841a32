#pragma once

// The shared state behind gfx::Image, for the image source files only.

#include "platform/graphics/image.h"

namespace gfx {

struct Image::Data {
  QImage bitmap;
  double scale = 1;
  QString name;
  bool resizable = false;
  EdgeInsets capInsets;
  ResizingMode resizingMode = ResizingMode::Tile;
  RenderingMode renderingMode = RenderingMode::Automatic;
};

}  // namespace gfx
