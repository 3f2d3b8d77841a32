#pragma once

class QImage;
class QPainter;
class QTransform;

namespace ui {

// Draws `image` (premultiplied ARGB32) onto the painter's image, mapped from the image's pixel
// space to device pixels by `toDevice`, a perspective that keeps every pixel column of the
// image on one vertical line (a turn about a vertical axis, then any scale and translation).
// Such a mapping draws column by column: bilinear samples, edges covered by their share, the
// painter's opacity applied, blended over what lies below. Much faster than a general
// perspective.
//
// Answers false, drawing nothing, when it does not apply: another kind of mapping (use
// QPainter::drawImage), a painter on something other than a premultiplied ARGB32 image, or with
// a clip or a composition mode other than source-over.
bool drawColumnProjectedImage(QPainter& painter, const QImage& image, const QTransform& toDevice);

}  // namespace ui
