#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>
#include <ostream>

#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/window.h"

namespace widgetstest {

// The phone profiles whose width changes what the widgets look like.
struct Profile {
  double width;
  double height;
  // "320", "375", "414": the suffix of the width's sample pictures.
  QString widthName() const { return QString::number(width); }
};
inline constexpr Profile kProfiles[] = {{320, 480}, {375, 667}, {414, 736}};
void PrintTo(const Profile& profile, std::ostream* os);

// A screen of one profile for the length of a test: the device reports that size, a white
// window covers it as the key window, and a test driver on a manual clock drives it. The
// application, the device and the keyboard are reset afterwards.
class WidgetScreen {
 public:
  explicit WidgetScreen(Profile profile = kProfiles[1]);
  ~WidgetScreen();
  WidgetScreen(const WidgetScreen&) = delete;
  WidgetScreen& operator=(const WidgetScreen&) = delete;

  Profile profile;
  ui::TestDriver driver;
  std::shared_ptr<ui::Window> window;

  // Lets `seconds` pass on the clock and brings what is on screen to that moment.
  void advance(double seconds);
};

// A finger held on the screen across statements, for looking at a drag half way. Each move
// step lets a share of the duration pass on the clock.
class HeldFinger {
 public:
  HeldFinger(WidgetScreen& screen, QPointF at);
  ~HeldFinger();
  void moveTo(QPointF to, int steps = 10, double duration = 0.3);
  void lift();
  QPointF location() const { return location_; }

 private:
  void send(int phase);
  WidgetScreen& screen_;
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
// Saves a sample picture as <name>.png in $QV_TEST_OUTPUT/core-widgets; answers whether it was
// written. Width-dependent samples end their name in "-<width>" (Profile::widthName()), so the
// contact sheet of that width gathers them; the others join every sheet.
bool saveSample(const QImage& picture, const QString& name);

// The colour of the pixel at a point, for a picture of scale 2.
QColor pixelAt(const QImage& picture, QPointF point, double scale = 2);

}  // namespace widgetstest
