#pragma once

#include <QImage>
#include <QString>

class QPainter;

namespace ui {

class Layer;
class View;
class Window;

// Draws view trees with QPainter: off screen into images (at a scale, 2 by default), and for
// the desktop shell. Layout runs first. Each layer draws, in its bounds space: its shadow, its
// background (rounded by the corner radius), its content (View::draw), its sublayers in
// z-order (clipped by masksToBounds to the rounded bounds), then its border. A layer with a mask
// or with opacity below 1 and sublayers is drawn as a group off screen and composited once.
class Renderer {
 public:
  // The view's bounds at `scale` pixels per point; the view's own position, transform and hidden
  // flag are ignored, its opacity is not. A null image for an empty or absurd size.
  static QImage render(View& view, double scale = 2);
  // A window with the status bar drawn over it when `statusBar` is set and the status bar shows.
  static QImage renderWindow(Window& window, double scale = 2, bool statusBar = true);
  // Every visible window of the application, bottom to top, and the status bar; with
  // `keyboard`, a drawn keyboard in the keyboard model's frame while it is shown (for pictures
  // of the screen as a phone shows it).
  static QImage renderScreen(double scale = 2, bool statusBar = true, bool keyboard = false);

  // Draws `layer` with the painter in its superlayer's space. The painter must paint on a
  // QImage without device-pixel ratio (the blur of visual-effect views reads it back).
  static void renderLayer(QPainter& painter, Layer& layer);
  // Draws `layer` in its own bounds space (its position and transform not applied).
  static void renderLayerInBounds(QPainter& painter, Layer& layer);
  static void drawStatusBar(QPainter& painter, double width);
  // A plain picture of a phone keyboard filling `frame`.
  static void drawKeyboard(QPainter& painter, const QRectF& frame);

  // Writes a PNG, creating missing folders; answers whether it worked.
  static bool savePng(const QImage& image, const QString& path);
};

}  // namespace ui
