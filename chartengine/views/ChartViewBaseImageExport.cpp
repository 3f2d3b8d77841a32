/*
 * Renders the chart's layer into an off-screen image and hands it to a file or the photo album.
 * Both export routes go through getChartImageWithTransparent and stop when it returns a null
 * image.
 */
#include <QPainter>
#include <QSaveFile>

#include "chartengine/data/NSUIGraphics.h"
#include "chartengine/views/ChartViewBase.h"
#include "chartengine/views/NSUIGestureRecognizer.h"
#include "chartengine/views/NSUIPhotoAlbum.h"
#include "platform/ui/layers/layer_renderer.h"

namespace chartengine {

QImage ChartViewBase::getChartImageWithTransparent(bool transparent) {
  const QRectF area = bounds();
  // Transparency is kept only if requested and the background is not fully opaque: alpha 128
  // allows it, alpha 255 overrides the request.
  const bool viewIsOpaque = backgroundColor().isValid() && backgroundColor().alpha() == 255;
  const bool opaque = viewIsOpaque || !transparent;

  QPainter* outer = NSUIGraphicsGetCurrentContext();
  NSUIGraphicsBeginImageContextWithOptions(area.size(), opaque, NSUIMainScreen().nsuiScale);
  QPainter* context = NSUIGraphicsGetCurrentContext();
  // An unchanged current context means no new one was begun, and drawing would land on the
  // caller's painter.
  if (!context || context == outer) return QImage();

  if (opaque) context->fillRect(QRectF(0, 0, area.width(), area.height()), Qt::white);
  layoutIfNeeded();
  context->save();
  // Moves the bounds origin to the image corner: with bounds starting at (10, 20), that point is
  // drawn at (0, 0).
  context->translate(-area.topLeft());
  ui::LayerRenderer::renderLayerInBounds(*context, nsuiLayer());
  context->restore();
  QImage image = NSUIGraphicsGetImageFromCurrentImageContext();
  NSUIGraphicsEndImageContext();
  return image;
}

bool ChartViewBase::saveToPath(const QString& path, ImageFormat format, double compressionQuality) {
  // Only PNG asks for transparency; the other format gets a white backing.
  const QImage image = getChartImageWithTransparent(format == ImageFormat::png);
  if (image.isNull()) return false;
  const auto bytes = format == ImageFormat::png
                         ? NSUIImagePNGRepresentation(image)
                         : NSUIImageJPEGRepresentation(image, compressionQuality);
  if (!bytes) return false;
  // QSaveFile replaces the target only on commit, so a failed or short write leaves an existing
  // file untouched.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(*bytes) != bytes->size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

void ChartViewBase::saveToCameraRoll() {
  const QImage image = getChartImageWithTransparent(false);
  if (!image.isNull()) NSUIImageWriteToSavedPhotosAlbum(image);
}

}  // namespace chartengine
