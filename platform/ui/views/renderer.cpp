/*
 * Paints views, windows and the whole screen into images, and draws the status bar and keyboard by
 * hand. The render calls share one path: reject a bad scale, size the image in pixels, then scale
 * the painter so that all later drawing is in points. Layout has to come before painting, and in
 * render() also before the bounds are read. renderWindow() builds on render() and opens a second
 * painter for the status bar once the first has finished. Failures come back as null images, which
 * savePng() refuses.
 */
#include "platform/ui/views/renderer.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStringList>
#include <cmath>

#include "platform/graphics/text.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/device.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/layer_renderer.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/keyboard.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/window.h"

namespace ui {

namespace {

// An image of `points` at `scale`; its pixels are transparent unless `cleared` is false, when
// they are left as they come (for a picture whose every pixel is painted over).
QImage blankImage(const QSizeF& points, double scale, bool cleared = true) {
  // Rounding up keeps a partly covered last pixel: 10.2 points at scale 2 give 20.4, so 21 pixels.
  const double w = std::ceil(points.width() * scale);
  const double h = std::ceil(points.height() * scale);
  // Written as a negated test so that a NaN side, for which every comparison is false, is rejected
  // too. The check also comes before the casts to int, which could not hold a huge value.
  if (!(w >= 1 && h >= 1 && w <= LayerRenderer::kMaxImageSide && h <= LayerRenderer::kMaxImageSide))
    return {};
  QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32_Premultiplied);
  if (cleared) image.fill(Qt::transparent);
  return image;
}

void prepare(QPainter& painter, double scale) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.scale(scale, scale);
}

}  // namespace

QImage Renderer::render(View& view, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return {};
  view.layoutIfNeeded();
  const QRectF bounds = view.layer().presentation().bounds;
  // Clearing a picture that an opaque background paints over whole is wasted work.
  QImage image = blankImage(bounds.size(), scale,
                            !LayerRenderer::coversPictureOpaquely(view.layer(), bounds, scale));
  if (image.isNull()) return image;
  QPainter painter(&image);
  prepare(painter, scale);
  // Bounds need not start at zero, as in a scrolled view; bounds starting at (0, 50) are shifted
  // up by 50 so that their corner lands on the image's corner.
  painter.translate(-bounds.topLeft());
  LayerRenderer::renderLayerInBounds(painter, view.layer());
  return image;
}

QImage Renderer::renderWindow(Window& window, double scale, bool statusBar) {
  QImage image = render(window, scale);
  if (image.isNull() || !statusBar || Application::shared().statusBarOpacity() <= 0) return image;
  QPainter painter(&image);
  prepare(painter, scale);
  drawStatusBar(painter, window.bounds().width());
  return image;
}

QImage Renderer::renderScreen(double scale, bool statusBar, bool keyboard) {
  if (!(scale > 0) || !std::isfinite(scale)) return {};
  const QSizeF screen = rt::Device::current().screenSize();
  QImage image = blankImage(screen, scale);
  if (image.isNull()) return image;
  // Replaces the transparent fill, so parts of the screen that no window covers come out black.
  image.fill(Qt::black);
  QPainter painter(&image);
  prepare(painter, scale);
  for (const auto& window : Application::shared().windows()) {
    if (window->isHidden()) continue;
    window->layoutIfNeeded();
    LayerRenderer::renderLayer(painter, window->layer());
  }
  if (statusBar && Application::shared().statusBarOpacity() > 0) {
    drawStatusBar(painter, screen.width());
  }
  if (keyboard && Keyboard::shared().isVisible()) drawKeyboard(painter, Keyboard::shared().frame());
  return image;
}

void Renderer::drawKeyboard(QPainter& painter, const QRectF& frame) {
  static const QStringList rows = {QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKL"),
                                   QStringLiteral("ZXCVBNM")};
  constexpr double kSuggestions = 42;
  constexpr double kGap = 6;
  constexpr double kKeyHeight = 42;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(frame, QColor(209, 212, 217));
  painter.fillRect(QRectF(frame.left(), frame.top(), frame.width(), kSuggestions),
                   QColor(235, 236, 238));
  // Ten keys have nine gaps between them and one at each side, eleven in all. A frame 386 wide
  // gives (386 - 66) / 10 = 32 points a key.
  const double keyWidth = (frame.width() - kGap * 11) / 10;
  // Three letter rows and the bottom row share what the suggestion bar leaves: 258 - 42 = 216, so
  // 54 each. A 42-point key centred in its row then has 6 points above and below.
  const double rowStep = (frame.height() - kSuggestions) / 4;
  const gfx::TextAttributes letter =
      gfx::textAttributes(gfx::Font::system(20), Qt::black, gfx::TextAlignment::Center);
  auto key = [&](const QRectF& rect, const QString& text, const QColor& face) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(136, 138, 142));
    // The darker copy one point lower shows as a thin edge beneath the key face, so it has to be
    // drawn first.
    painter.drawRoundedRect(rect.translated(0, 1), 5, 5);
    painter.setBrush(face);
    painter.drawRoundedRect(rect, 5, 5);
    const QSizeF size = gfx::textSize(text, letter);
    gfx::drawText(
        painter, text, letter,
        QRectF(rect.left(), rect.center().y() - size.height() / 2, rect.width(), size.height()));
  };
  for (int r = 0; r < rows.size(); ++r) {
    const QString& row = rows[r];
    const double width = row.size() * keyWidth + (row.size() - 1) * kGap;
    // Shorter rows are centred. With 32-point keys in a 386-point frame, nine keys take 9 * 32 + 8
    // * 6 = 336 points and start 25 from the left.
    double x = frame.left() + (frame.width() - width) / 2;
    const double y = frame.top() + kSuggestions + r * rowStep + (rowStep - kKeyHeight) / 2;
    for (const QChar c : row) {
      key(QRectF(x, y, keyWidth, kKeyHeight), QString(c), Qt::white);
      x += keyWidth + kGap;
    }
  }
  const double y = frame.top() + kSuggestions + 3 * rowStep + (rowStep - kKeyHeight) / 2;
  const QColor dark(172, 179, 188);
  key(QRectF(frame.left() + kGap, y, keyWidth * 2.5, kKeyHeight), QStringLiteral("123"), dark);
  // The space key takes what two keys of 2.5 widths and four gaps leave. In a 386-point frame that
  // is 386 - 160 - 24 = 202, from 92 to 294, with the return key starting at 300.
  key(QRectF(frame.left() + kGap * 2 + keyWidth * 2.5, y, frame.width() - keyWidth * 5 - kGap * 4,
             kKeyHeight),
      QStringLiteral("space"), Qt::white);
  key(QRectF(frame.right() - kGap - keyWidth * 2.5, y, keyWidth * 2.5, kKeyHeight),
      QStringLiteral("return"), dark);
  painter.restore();
}

void Renderer::drawStatusBar(QPainter& painter, double width) {
  const bool light = Application::shared().statusBarStyle() == StatusBarStyle::LightContent;
  const QColor ink = light ? Qt::white : Qt::black;
  const QRectF bar(0, 0, width, Application::kStatusBarHeight);
  painter.save();
  // Multiplied into the painter's current opacity, so a caller that is already fading its drawing
  // keeps that fade.
  painter.setOpacity(painter.opacity() * Application::shared().statusBarOpacity());
  const gfx::TextAttributes attributes =
      gfx::textAttributes(gfx::Font::bold(12), ink, gfx::TextAlignment::Center);
  const QString time = rt::clock().wallTime().toString(QStringLiteral("HH:mm"));
  const QSizeF size = gfx::textSize(time, attributes);
  gfx::drawText(painter, time, attributes,
                QRectF((width - size.width()) / 2, (bar.height() - size.height()) / 2, size.width(),
                       size.height()));
  painter.setPen(ink);
  // Battery: an outline with a filled level.
  const QRectF battery(width - 31, 6, 22, 9);
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(battery, 2, 2);
  painter.fillRect(battery.adjusted(1.5, 1.5, -4, -1.5), ink);
  painter.fillRect(QRectF(battery.right() + 1, 9, 1.5, 3), ink);
  // Signal: five dots.
  for (int i = 0; i < 5; ++i) {
    painter.setBrush(ink);
    // Each dot is 5 wide with a step of 6.5, leaving 1.5 between them; the left edges run from 6
    // to 32.
    painter.drawEllipse(QRectF(6 + i * 6.5, 7.5, 5, 5));
  }
  painter.restore();
}

bool Renderer::savePng(const QImage& image, const QString& path) {
  if (image.isNull()) return false;
  const QFileInfo info(path);
  // mkpath() also succeeds when the folder already exists, so only a folder that cannot be made
  // stops the save here.
  if (!QDir().mkpath(info.absolutePath())) return false;
  return image.save(path, "PNG");
}

}  // namespace ui
