#pragma once

#include <cstdint>
#include <vector>

class QImage;
class QPainter;
class QRect;
class QTransform;

namespace ui {

// Where an image is one flat colour, measured downwards: for each pixel, row by row, the number
// of rows from it over which the 2 × 2 block it starts (it, its right neighbour and the two
// pixels below them, the last row and column standing in past the edges) is all one colour; 0
// where its block is not. Measured once per picture, they let a turned drawing of it fill flat
// colour without sampling it pixel by pixel.
struct FlatRuns {
  int width = 0;
  int height = 0;
  std::vector<std::uint16_t> rows;

  // Measures the runs of a premultiplied ARGB32 image (none for another format), in the storage
  // of the runs measured before.
  void measure(const QImage& image);
  // Measures again where the pixels inside `changed` changed since the runs were measured from
  // this image, the rest as it was; measures all of another image, or one of another size.
  void measure(const QImage& image, const QRect& changed);
  // Whether the runs are measured, of an image of this size.
  bool measuredAt(int imageWidth, int imageHeight) const {
    return width == imageWidth && height == imageHeight &&
           rows.size() == static_cast<std::size_t>(imageWidth) * imageHeight;
  }
};

// Draws `image` (premultiplied ARGB32) onto the painter's image, mapped from the image's pixel
// space to device pixels by `toDevice`, a perspective that keeps every pixel column of the
// image on one vertical line (a turn about a vertical axis, then any scale and translation).
// Each pixel column of such a mapping reads one column of the image with one vertical step:
// bilinear samples, edges covered by their share, the painter's opacity applied, blended over
// what lies below (transparent parts leave it as it was). Much faster than a general
// perspective, and faster still over flat colour given `runs` measured from this very image
// (runs of another image of its size would draw wrong colours; runs of another size are
// ignored).
//
// Answers false, drawing nothing, when it does not apply: another kind of mapping (use
// QPainter::drawImage), a painter on something other than a premultiplied ARGB32 image, or with
// a clip or a composition mode other than source-over.
bool drawColumnProjectedImage(QPainter& painter, const QImage& image, const QTransform& toDevice,
                              const FlatRuns& runs = {});

}  // namespace ui
