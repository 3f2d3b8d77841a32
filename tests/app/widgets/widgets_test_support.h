#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <memory>

#include "tests/app/widgets/screen_profiles.h"

namespace ui {
class View;
}

namespace screentest {

// A finger held on the screen across statements, for looking at a drag half way. Each move
// step lets a share of the duration pass on the clock.
class HeldFinger {
 public:
  HeldFinger(Screen& screen, QPointF at);
  ~HeldFinger();
  HeldFinger(const HeldFinger&) = delete;
  HeldFinger& operator=(const HeldFinger&) = delete;
  void moveTo(QPointF to, int steps = 10, double duration = 0.3);
  void lift();
  QPointF location() const { return location_; }

 private:
  void send(int phase);
  Screen& screen_;
  QPointF location_;
  bool down_ = true;
};

// A plain button in `parent` that counts its taps, for checking what reaches the views behind a
// pop-up.
std::shared_ptr<int> addTapCounter(ui::View& parent, const QRectF& frame);

// Where a view is on screen now (its layer's presentation), in its superview's space.
QRectF presentedFrame(const ui::View& view);

// The picture of the whole screen (every window and the status bar) at scale 2.
QImage screenPicture();

// The colour of the pixel at a point, for a picture of scale 2.
QColor pixelAt(const QImage& picture, QPointF point, double scale = 2);

}  // namespace screentest
