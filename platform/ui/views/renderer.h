#pragma once

#include <QImage>
#include <QString>

class QPainter;

namespace ui {

class View;
class Window;

// Draws view trees, windows and the screen off screen into images (at a scale, 2 by default),
// and for the desktop shell. Layout runs first; the layers are drawn by ui::LayerRenderer.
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

  static void drawStatusBar(QPainter& painter, double width);
  // A plain picture of a phone keyboard filling `frame`.
  static void drawKeyboard(QPainter& painter, const QRectF& frame);

  // Writes a PNG, creating missing folders; answers whether it worked.
  static bool savePng(const QImage& image, const QString& path);
};

}  // namespace ui
