#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <optional>

class QPainter;

namespace chartengine {

// The current drawing context of this thread: a stack of painters. Views push the painter of
// their draw pass; drawing helpers push the context they were given for the length of a call.
QPainter* NSUIGraphicsGetCurrentContext();
void NSUIGraphicsPushContext(QPainter* context);
void NSUIGraphicsPopContext();

// An off-screen image of `size` points at `scale` pixels per point (0 or less: 1), transparent,
// or black without alpha when `opaque`; its painter becomes the current context. A size that is
// empty, not finite or too large makes no context.
void NSUIGraphicsBeginImageContextWithOptions(QSizeF size, bool opaque, double scale);
// What the innermost image context holds so far; a null image without one.
QImage NSUIGraphicsGetImageFromCurrentImageContext();
// Ends the innermost image context and restores the context that was current before it.
void NSUIGraphicsEndImageContext();

std::optional<QByteArray> NSUIImagePNGRepresentation(const QImage& image);
// `quality` from 0 (smallest) to 1 (best).
std::optional<QByteArray> NSUIImageJPEGRepresentation(const QImage& image, double quality);

}  // namespace chartengine
